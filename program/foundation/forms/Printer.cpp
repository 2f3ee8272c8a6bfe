#include "Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "PSettings.h"
#include "PTypes.h"
#include "PUIGlob.h"

namespace {

std::string g_pdfFolder;

// Text 11603: the job cannot be started; it names the printer or file.
[[noreturn]] void CannotStart(const std::string& what) {
  throw Exception(FormatText(LangText(11603), {what}));
}

}  // namespace

std::string PdfOutputFolder() {
  if (const char* env = std::getenv("KD_PRINT_PDF_DIR"); env && *env) return env;
  if (!g_pdfFolder.empty()) return g_pdfFolder;
  if (KDProgramFolder().empty()) return {};
  return Kd1IniString("Printing", "PdfFolder", "");
}

void SetPdfOutputFolder(const std::string& folder) { g_pdfFolder = folder; }

std::string NextPdfFileName(const std::string& folder, const std::string& title) {
  std::string name = title.empty() ? "Kaldora" : title;
  for (char& c : name) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
    if (!keep) c = '_';
  }
  const std::filesystem::path dir(folder);
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d.pdf", n);
    const std::filesystem::path file = dir / (name + number);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !std::filesystem::exists(file.string() + ".part", ec))
      return file.string();
  }
}

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter() { Abort(); }

void TPrinter::PrepareDevice() {
  const std::string folder = PdfOutputFolder();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    finalFile_ = NextPdfFileName(folder, title_);
    partFile_ = finalFile_ + ".part";
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(QString::fromStdString(partFile_));
    printer_->setPageSize(QPageSize(QPageSize::A4));
  } else {
    finalFile_.clear();
    partFile_.clear();
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
      printer_->setOutputFormat(QPrinter::NativeFormat);
  }
  printer_->setDocName(QString::fromStdString(title_));
  printer_->setPageOrientation(orientation_ == TPrintOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void TPrinter::BeginDoc() {
  if (Printing()) return;
  PrepareDevice();
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(printer_.get()))
    CannotStart(partFile_.empty() ? printer_->printerName().toStdString() : finalFile_);
  painter_ = std::move(painter);
  canvas_ = std::make_unique<TQtCanvas>(painter_.get());
}

void TPrinter::EndDoc() {
  if (!Printing()) return;
  canvas_.reset();
  painter_->end();
  painter_.reset();
  if (!partFile_.empty()) {
    std::error_code ec;
    std::filesystem::rename(partFile_, finalFile_, ec);
    if (ec) CannotStart(finalFile_);
    lastFile_ = finalFile_;
  }
}

void TPrinter::NewPage() {
  if (Printing()) printer_->newPage();
}

void TPrinter::Abort() {
  if (!Printing()) return;
  canvas_.reset();
  if (partFile_.empty()) printer_->abort();
  painter_->end();
  painter_.reset();
  if (!partFile_.empty()) {
    std::error_code ec;
    std::filesystem::remove(partFile_, ec);
  }
}

TCanvas& TPrinter::Canvas() {
  if (!canvas_) throw EInternalError("KD - Internal error: TPrinter.Canvas used outside a print job.");
  return *canvas_;
}

int32_t TPrinter::PageWidth() const { return printer_->pageRect(QPrinter::DevicePixel).toRect().width(); }
int32_t TPrinter::PageHeight() const { return printer_->pageRect(QPrinter::DevicePixel).toRect().height(); }
double TPrinter::PixelsPerInchX() const { return printer_->logicalDpiX(); }
double TPrinter::PixelsPerInchY() const { return printer_->logicalDpiY(); }

bool TPrinter::Setup(QWidget* owner) {
  if (!PdfOutputFolder().empty()) return true;
  printer_->setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(printer_.get(), owner);
  return dialog.exec() == QDialog::Accepted;
}

TPrinter& Printer() {
  // Kept to the end of the process: the device outlives every window.
  static TPrinter* const printer = new TPrinter;
  return *printer;
}
