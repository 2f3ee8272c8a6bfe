/*
 * Renders a window to an image and prints it on one portrait page. The size calculation is kept
 * apart from Qt and the printer, so it works on plain numbers.
 */
#include "FormImagePrint.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

#include "PrintTarget.h"
#include "QtCanvas.h"

TRect FormImagePageRect(int32_t imageWidth, int32_t imageHeight, double screenPpiX, double screenPpiY,
                        int32_t pageWidth, int32_t pageHeight, double printerPpiX, double printerPpiY) {
  if (imageWidth <= 0 || imageHeight <= 0 || screenPpiX <= 0 || screenPpiY <= 0) return {};
  // An image 960 pixels wide at 96 per inch is 10 inches, or 6000 pixels at 600. On a page 4800
  // wide the shrink factor is 0.8 or less, and the 1.0 in the minimum prevents enlarging.
  double width = imageWidth * printerPpiX / screenPpiX;
  double height = imageHeight * printerPpiY / screenPpiY;
  const double shrink = std::min({1.0, pageWidth / width, pageHeight / height});
  width *= shrink;
  height *= shrink;
  return {0, 0, static_cast<int32_t>(std::lround(width)), static_cast<int32_t>(std::lround(height))};
}

QImage FormImage(QWidget& form) {
  form.ensurePolished();
  // A window never shown may not have its layout size yet, so it is sized before the grab.
  if (!form.testAttribute(Qt::WA_WState_Created) || form.size().isEmpty()) form.adjustSize();
  return form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

void PrintFormImage(QWidget& form, TPrintTarget& printer, const std::string& title) {
  const QImage image = FormImage(form);
  // The grabbed image counts device pixels, so the logical resolution is scaled by the same ratio.
  const double screenPpiX = form.logicalDpiX() * image.devicePixelRatio();
  const double screenPpiY = form.logicalDpiY() * image.devicePixelRatio();
  printer.SetTitle(title);
  printer.SetOrientation(TPrintOrientation::Portrait);
  printer.BeginDoc();
  try {
    const TRect box = FormImagePageRect(image.width(), image.height(), screenPpiX, screenPpiY, printer.PageWidth(),
                                        printer.PageHeight(), printer.PixelsPerInchX(), printer.PixelsPerInchY());
    printer.Canvas().StretchBitmap(box, BitmapFromImage(image));
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}
