#pragma once
// What a print run needs of a printer: the job's title and orientation, the
// document (begin, end, abandon), its canvas and the printable page. The
// program's printer (forms/Printer.h) sends jobs to a system printer or to
// PDF files; tests use TRecordingPrinter (RecordingCanvas.h).
//
// A job is one document of one or more pages: BeginDoc starts it (the
// canvas is valid from then until it ends), EndDoc sends it to the printer,
// Abort abandons it so that nothing of it prints. Ending or abandoning a
// job that is not printing does nothing. NewPage ends the page and starts
// the next one of the same job.
#include <cstdint>
#include <string>

#include "Canvas.h"

enum class TPrintOrientation { Portrait, Landscape };

class TPrintTarget {
 public:
  virtual ~TPrintTarget() = default;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetOrientation(TPrintOrientation orientation) = 0;
  virtual void BeginDoc() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  virtual void NewPage() = 0;
  virtual bool Printing() const = 0;
  virtual TCanvas& Canvas() = 0;
  // The printable area in device pixels, its origin the canvas's (0, 0).
  virtual int32_t PageWidth() const = 0;
  virtual int32_t PageHeight() const = 0;
  // The device's logical pixels per inch.
  virtual double PixelsPerInchX() const = 0;
  virtual double PixelsPerInchY() const = 0;
};
