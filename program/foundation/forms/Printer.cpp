#include "Printer.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "PSettings.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

std::string g_pdfFolder;

// Texts of the print service's answers.
constexpr int32_t TextCannotStart = 11603;    // "The printout could not be started: %s"
constexpr int32_t TextNotPrinted = 11604;     // the printer's name, the reason
constexpr int32_t TextNotWritten = 11605;     // the file, the reason
constexpr int32_t TextNoPrinter = 11606;      // no printer in the print service
constexpr int32_t TextNoAnswer = 11607;       // the print service does not answer
constexpr int32_t TextFileNotWritable = 11608;
constexpr int32_t TextWrittenTo = 11609;      // the file a job went to
constexpr int32_t TextJobNotPrepared = 11610;
constexpr int32_t TextPrinterNamed = 11611;   // "printer "%s""

bool SystemPrinterOffered() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool PrintServiceAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

// The print service's words on its last request of this thread; empty
// when it took the request.
std::string PrintServiceRefusal() {
  const ipp_status_t status = cupsLastError();
  if (status >= IPP_STATUS_OK && status < IPP_STATUS_ERROR_BAD_REQUEST) return {};
  const char* words = cupsLastErrorString();
  const std::string reason = words && *words ? words : ippErrorString(status);
  // A service that cannot be reached leaves no words of its own, only
  // those of the failed connection or of a guess at the request.
  if (!PrintServiceAnswers()) return LangText(TextNoAnswer);
  if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return LangText(TextNoAnswer) + " (" + reason + ")";
  return reason;
}

// Asks the print service for the printer, which also makes the service's
// last answer this request's; the refusal, or empty when the printer is
// there.
std::string AskForPrinter(const std::string& name) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
  if (dest) {
    cupsFreeDests(1, dest);
    return {};
  }
  std::string refusal = PrintServiceRefusal();
  return refusal.empty() ? LangText(TextJobNotPrepared) : refusal;
}

}  // namespace

std::string PdfOutputFolder() {
  if (const char* env = std::getenv("KD_PRINT_PDF_DIR"); env && *env) return env;
  if (!g_pdfFolder.empty()) return g_pdfFolder;
  if (KDProgramFolder().empty()) return {};
  return Kd1IniString("Printing", "PdfFolder", "");
}

void SetPdfOutputFolder(const std::string& folder) { g_pdfFolder = folder; }

namespace {

bool NameTaken(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec) || std::filesystem::exists(file.string() + ".part", ec);
}

}  // namespace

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
    if (!NameTaken(file)) return file.string();
  }
}

std::string NextFreeFileName(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string stem = path.stem().string(), extension = path.extension().string();
  for (int n = 2;; ++n) {
    const std::filesystem::path next = path.parent_path() / (stem + "-" + std::to_string(n) + extension);
    if (!NameTaken(next)) return next.string();
  }
}

TPrinter::TPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

TPrinter::~TPrinter() { Abort(); }

void TPrinter::PrepareDevice() {
  tellFile_ = false;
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
    if (!dialogChoice_) {
      // A print without its dialog: one copy of every page, on a system
      // printer where the print service offers one.
      printer_->setCopyCount(1);
      printer_->setPrintRange(QPrinter::AllPages);
      printer_->setPageRanges(QPageRanges());
      if (!dialogFile_.empty() && SystemPrinterOffered()) dialogFile_.clear();
    }
    if (dialogFile_.empty()) PrepareSystemJob();
    else PrepareFileJob();
  }
  printer_->setDocName(QString::fromStdString(title_));
  printer_->setPageOrientation(orientation_ == TPrintOrientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
}

void TPrinter::PrepareFileJob() {
  tellFile_ = !dialogFileFresh_;
  finalFile_ = dialogFileFresh_ ? dialogFile_ : NextFreeFileName(dialogFile_);
  partFile_ = finalFile_ + ".part";
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(partFile_));
}

void TPrinter::PrepareSystemJob() {
  finalFile_.clear();
  partFile_.clear();
  printer_->setOutputFileName(QString());
  printer_->setOutputFormat(QPrinter::NativeFormat);
  if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty()) {
    // The service offers printers but names none its default.
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (!names.isEmpty()) printer_->setPrinterName(names.first());
  }
  if (printer_->outputFormat() != QPrinter::NativeFormat || printer_->printerName().isEmpty())
    throw Exception(FormatText(LangText(TextCannotStart), {LangText(TextNoPrinter)}));
}

void TPrinter::JobFailed(const std::string& reason) {
  if (partFile_.empty())
    throw Exception(FormatText(LangText(TextNotPrinted), {printer_->printerName().toStdString(), reason}));
  throw Exception(FormatText(LangText(TextNotWritten), {finalFile_, reason}));
}

void TPrinter::BeginDoc() {
  if (Printing()) return;
  try {
    PrepareDevice();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer_.get())) {
      const std::string printerName = printer_->printerName().toStdString();
      const std::string what = partFile_.empty()
                                   ? FormatText(LangText(TextPrinterNamed), {printerName}) + ": " +
                                         AskForPrinter(printerName)
                                   : finalFile_ + ": " + LangText(TextFileNotWritable);
      throw Exception(FormatText(LangText(TextCannotStart), {what}));
    }
    painter_ = std::move(painter);
    canvas_ = std::make_unique<TQtCanvas>(painter_.get());
  } catch (...) {
    JobEnded();
    throw;
  }
}

void TPrinter::EndDoc() {
  if (!Printing()) return;
  canvas_.reset();
  const bool system = partFile_.empty();
  // The device hands the job to the print service as it ends; the
  // service's answer to that request is its last one. The question for the
  // printer before it makes sure that no earlier answer stands in for it,
  // and its refusal (the printer is gone, the service does not answer)
  // says more than the failed hand-over.
  std::string refusal;
  if (system) refusal = AskForPrinter(printer_->printerName().toStdString());
  const bool ended = painter_->end();
  painter_.reset();
  JobEnded();
  if (system) {
    if (refusal.empty()) refusal = PrintServiceRefusal();
    if (refusal.empty() && (!ended || printer_->printerState() == QPrinter::Error))
      refusal = LangText(TextJobNotPrepared);
    if (!refusal.empty()) JobFailed(refusal);
    return;
  }
  std::error_code ec;
  if (ended) std::filesystem::rename(partFile_, finalFile_, ec);
  if (!ended || ec) {
    std::filesystem::remove(partFile_, ec);
    JobFailed(LangText(TextFileNotWritable));
  }
  lastFile_ = finalFile_;
  if (!dialogFile_.empty()) dialogFileFresh_ = false;
  if (tellFile_)
    platform::ShowMessage(ApplicationTitle(), FormatText(LangText(TextWrittenTo), {finalFile_}),
                          platform::MessageKind::Information, platform::MessageButtons::Ok);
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
  JobEnded();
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
  printer_->setOutputFileName(QString());
  printer_->setOutputFormat(QPrinter::NativeFormat);
  QPrintDialog dialog(printer_.get(), owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialogChoice_ = true;
  dialogFile_.clear();
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    dialogFile_ = printer_->outputFileName().toStdString();
    dialogFileFresh_ = true;
  }
  return true;
}

void TPrinter::EndPrint() {
  if (printDepth_ > 0 && --printDepth_ == 0) PrintEnded();
}

void TPrinter::PrintEnded() { dialogChoice_ = false; }

TPrinter& Printer() {
  // Kept to the end of the process: the device outlives every window.
  static TPrinter* const printer = new TPrinter;
  return *printer;
}
