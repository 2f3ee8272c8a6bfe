#pragma once
// The dimension-drawing database: dictionary program folder + "AkDatab.DDX",
// data file program folder + "AkDRW.DB". Class "DR": 1121 series code
// (int16), 1200 product number (int32), 1632 side ("H" horizontal, "V"
// vertical model), 1633 kind, 1634 picture name (32 characters), 1202 and
// 1203 the drawing's nominal width and height (int32). The picture is the
// metafile program folder + "WMF/" + picture name + ".wmf".
//
// The database is open program-wide (one handle, -1 when closed) in quick
// read while anybody holds it: every successful OpenDrawingDB takes one
// reference and every CloseDrawingDB gives one back; the database is
// opened by the first and closed by the last, so that one window closing
// its access does not close the database under another one. Each access
// form holds at most one reference (TForm_Orbis_DrawingDB1).
#include <cstdint>
#include <string>

struct TDrawingRec {
  int16_t Series = 0;       // 1121
  int32_t Product = 0;      // 1200
  std::string Side;         // 1632
  std::string Kind;         // 1633
  std::string Picture;      // 1634
  int32_t NominalWidth = 0;   // 1202
  int32_t NominalHeight = 0;  // 1203
};

// Result codes of OpenDrawingDB.
constexpr int16_t DrawingDBMissing = -7;
constexpr int16_t DrawingDBOpenFailed = -8;

// The words on a drawing that cannot be shown, naming the file: missing,
// and damaged or unreadable.
constexpr int32_t TextDrawingFileMissing = 72728;
constexpr int32_t TextDrawingFileDamaged = 72729;

// The folder the drawing database and pictures lie in: the product
// database folder (the program folder unless moved).
std::string DrawingDictionaryPath();  // folder + "AkDatab.DDX"
std::string DrawingDataPath();        // folder + "AkDRW.DB"
std::string DrawingPicturePath(const std::string& picture);  // folder + "WMF/" + name + ".wmf"

// Takes a reference: 0; -7 when the data file is missing; -8 when it cannot
// be opened or its records do not hold together (no reference is taken
// then).
int16_t OpenDrawingDB();
// Gives a reference back; the last one ends quick read and closes the
// database. Without references it does nothing.
void CloseDrawingDB();
// The references held.
int32_t DrawingDBReferences();
// The open handle, -1 when closed.
int16_t DrawingDBHandle();

// The side letter of a model switch: "H" for 0, "V" for 1.
std::string DrawingSideLetter(int32_t modelSwitch);
// The first DR record of the series, product and side of the model switch;
// false when none is found or the database is not open.
bool SearchDrawing(int16_t series, int32_t product, int32_t modelSwitch, TDrawingRec& found);

// A picture fitted into the target area.
struct TFitSize {
  int32_t Width = 0;
  int32_t Height = 0;
  double Scale = 0;  // width / nominal width x 10000
  bool Fitted = false;  // false for the zero fit
};
// A picture of width w (pixels) whose drawing has the nominal size nomW x
// nomH, fitted into areaW x areaH keeping the drawing's aspect: h =
// [w x nomH / nomW]; e = areaW / w, f = areaH / h; e >= f: width [w x f],
// height areaH; else width areaW, height [e x h]. A zero picture width,
// nominal width or h gives all zeros.
TFitSize FitPictureSize(int32_t w, int32_t nomW, int32_t nomH, int32_t areaW, int32_t areaH);
