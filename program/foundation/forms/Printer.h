#pragma once
// The program's printer: print jobs go to the system printer chosen with
// the print dialog, or, when a PDF folder is set, to PDF files in it.
//
// The PDF folder is, in this order: the environment variable
// KD_PRINT_PDF_DIR; the folder given to SetPdfOutputFolder; the key
// "PdfFolder" of section "Printing" in "Kd1.ini" (Kd1IniString).
// Each job then writes "<title>-NNN.pdf" with the first free three-digit
// number, on A4 paper; the file is written under a temporary name and takes
// its own name only when the job ends, so an abandoned job leaves no file.
//
// A print is the jobs of one command (TPrintScope), or one job outside any.
// The print dialog's choices that belong to one print, the copies, the page
// range and a file as the printer, hold for the next print only; a print
// without its dialog prints one copy of every page on the system printer,
// and goes to a file only while the print service offers no printer.
// Jobs to a file never write over each other: the first job after the
// dialog writes the file it named, every later one the first free name
// beside it ("<name>-2.pdf", ...), and the user is told where that went.
//
// Every job on a system printer checks the print service's answer: a job
// that cannot be started, that the service does not take (the printer is
// gone, rejects jobs, the service does not answer) or whose device ends in
// an error raises Exception with the printer's name and the service's
// reason; so does a job to a file that cannot be written. A job taken
// says nothing.
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "PrintTarget.h"
#include "QtCanvas.h"

class QWidget;

class TPrinter : public TPrintTarget {
 public:
  TPrinter();
  ~TPrinter() override;

  void SetTitle(const std::string& title) override { title_ = title; }
  const std::string& Title() const { return title_; }
  void SetOrientation(TPrintOrientation orientation) override { orientation_ = orientation; }
  TPrintOrientation Orientation() const { return orientation_; }
  // Starts the job; raises Exception when the printer or file cannot be
  // opened.
  void BeginDoc() override;
  void EndDoc() override;
  void Abort() override;
  void NewPage() override;
  bool Printing() const override { return painter_ != nullptr; }
  TCanvas& Canvas() override;
  int32_t PageWidth() const override;
  int32_t PageHeight() const override;
  double PixelsPerInchX() const override;
  double PixelsPerInchY() const override;

  // With a PDF folder: true at once. Otherwise shows the print dialog for the
  // system's printers; false when the user cancels it. Its choices hold
  // for the next print.
  bool Setup(QWidget* owner);
  // The jobs between BeginPrint and the matching EndPrint are one print.
  void BeginPrint() { ++printDepth_; }
  void EndPrint();
  // The file the last ended PDF job wrote; empty when none.
  const std::string& LastFile() const { return lastFile_; }
  QPrinter& Device() { return *printer_; }

 private:
  void PrepareDevice();
  void PrepareFileJob();
  void PrepareSystemJob();
  // The end of a print: the dialog's choices no longer hold.
  void PrintEnded();
  void JobEnded() {
    if (printDepth_ == 0) PrintEnded();
  }
  [[noreturn]] void JobFailed(const std::string& reason);
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
  std::string title_ = "Kaldora";
  TPrintOrientation orientation_ = TPrintOrientation::Portrait;
  std::string partFile_, finalFile_, lastFile_;
  int printDepth_ = 0;
  bool dialogChoice_ = false;  // the print dialog's OK holds for this print
  // The file the print dialog named as the printer; empty for a system
  // printer. Fresh until a job has written it.
  std::string dialogFile_;
  bool dialogFileFresh_ = false;
  bool tellFile_ = false;  // the job's file is not the one the user named
};

// The jobs of one print command on the program's printer.
class TPrintScope {
 public:
  explicit TPrintScope(TPrinter& printer) : printer_(printer) { printer_.BeginPrint(); }
  ~TPrintScope() { printer_.EndPrint(); }
  TPrintScope(const TPrintScope&) = delete;
  TPrintScope& operator=(const TPrintScope&) = delete;

 private:
  TPrinter& printer_;
};

// The program-wide printer.
TPrinter& Printer();

// The PDF folder as above; empty when print jobs go to the system printer.
std::string PdfOutputFolder();
void SetPdfOutputFolder(const std::string& folder);
// The file name of the next PDF job in the folder: "<title>-NNN.pdf", the
// title's characters other than letters, digits, "-" and "_" made "_".
std::string NextPdfFileName(const std::string& folder, const std::string& title);
// The first name "<stem>-N<extension>" (N = 2, 3, ...) beside the file that
// neither exists nor is being written.
std::string NextFreeFileName(const std::string& file);
