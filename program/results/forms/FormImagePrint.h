#pragma once
// Printing a window as a form image: the window is rendered to an image as
// it stands on screen and that image is drawn stretched on one page.
//
// The image keeps the window's size in inches (its width in screen pixels
// over the screen's pixels per inch, times the printer's), at the top left
// of the printable area; an image larger than the page is shrunk to fit,
// keeping its proportions.
#include <cstdint>
#include <string>

#include <QImage>

#include "Canvas.h"

class QWidget;
class TPrintTarget;

// The page rectangle of an image of imageWidth x imageHeight screen pixels.
TRect FormImagePageRect(int32_t imageWidth, int32_t imageHeight, double screenPpiX, double screenPpiY,
                        int32_t pageWidth, int32_t pageHeight, double printerPpiX, double printerPpiY);

// The window as it stands on screen.
QImage FormImage(QWidget& form);

// One job titled `title` with the window's image on its one page. An error
// abandons the job and passes on.
void PrintFormImage(QWidget& form, TPrintTarget& printer, const std::string& title);
