/*
 * Keeps a shared picture and, on each paint event, plays it through a TQtCanvas stretched to the
 * widget's current width and height.
 */
#include "WmfImage.h"

#include <QPainter>

#include "QtCanvas.h"

TWmfImage::TWmfImage(QWidget* parent) : QWidget(parent) {}

void TWmfImage::SetPicture(std::shared_ptr<const TWmfPicture> picture) {
  picture_ = std::move(picture);
  update();
}

void TWmfImage::paintEvent(QPaintEvent*) {
  if (!picture_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  TQtCanvas canvas(&painter);
  picture_->Draw(canvas, {0, 0, width(), height()});
}
