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
  // system's printers; false when the user cancels it.
  bool Setup(QWidget* owner);
  // The file the last ended PDF job wrote; empty when none.
  const std::string& LastFile() const { return lastFile_; }
  QPrinter& Device() { return *printer_; }

 private:
  void PrepareDevice();
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TQtCanvas> canvas_;
  std::string title_ = "Kaldora";
  TPrintOrientation orientation_ = TPrintOrientation::Portrait;
  std::string partFile_, finalFile_, lastFile_;
};

// The program-wide printer.
TPrinter& Printer();

// The PDF folder as above; empty when print jobs go to the system printer.
std::string PdfOutputFolder();
void SetPdfOutputFolder(const std::string& folder);
// The file name of the next PDF job in the folder: "<title>-NNN.pdf", the
// title's characters other than letters, digits, "-" and "_" made "_".
std::string NextPdfFileName(const std::string& folder, const std::string& title);
