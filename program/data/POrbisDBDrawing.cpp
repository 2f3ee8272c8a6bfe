/*
 * Shares one quick-read handle to the drawing database among its users by counting references,
 * looks up a product's drawing record through it, and works out the size at which a picture fits
 * an area. OpenDrawingDB has to succeed before SearchDrawing can find anything, and each success
 * is paired with one CloseDrawingDB. The handle and the count change together: the handle is 0 or
 * above exactly while the count is above 0. FitPictureSize is pure arithmetic and needs no open
 * database.
 */
#include "POrbisDBDrawing.h"

#include <cmath>

#include "Orbis.h"
#include "POrbisDB.h"
#include "POrbisRec.h"
#include "platform/Messages.h"
#include "platform/ShareModeFile.h"

using namespace orbisrec;

namespace {
int16_t g_handle = -1;
int32_t g_references = 0;
}

std::string DrawingDictionaryPath() { return ProductDictionaryPath(); }
std::string DrawingDataPath() { return ProductDBFolder() + "AkDRW.DB"; }
std::string DrawingPicturePath(const std::string& picture) {
  return ProductDBFolder() + "WMF/" + Trim(picture) + ".wmf";
}

int16_t OpenDrawingDB() {
  if (g_handle >= 0) {
    ++g_references;
    return 0;
  }
  const std::string data = DrawingDataPath();
  if (!platform::FileExists(data)) return DrawingDBMissing;
  // What the engine would show about a damaged file is held back: the
  // caller names the file.
  const platform::MessageSinkScope quiet([](const platform::Message&) { return platform::MessageResult::Ok; });
  const int16_t db = oxopendatabase(DrawingDictionaryPath().c_str(), data.c_str(), 0);
  if (db < 0) return DrawingDBOpenFailed;
  // A file whose records do not hold together would give no drawing, or a
  // wrong one, for every unit.
  if (oxbeginquickread(db) < 0 || !orbisrec::DataFileWhole(db, orbisrec::KnownAttributes(DrawingDictionaryPath()))) {
    oxendquick(db);
    oxclosedatabase(db);
    return DrawingDBOpenFailed;
  }
  // Set only after the checks have passed, so a failed open leaves the handle at -1 and the next
  // call tries again from the start.
  g_handle = db;
  g_references = 1;
  return 0;
}

void CloseDrawingDB() {
  if (g_handle < 0) return;
  // With three holders, two closes only lower the count to 2 and 1; the third goes on and closes
  // the file.
  if (--g_references > 0) return;
  g_references = 0;
  oxendquick(g_handle);
  oxclosedatabase(g_handle);
  g_handle = -1;
}

int16_t DrawingDBHandle() { return g_handle; }
int32_t DrawingDBReferences() { return g_references; }

std::string DrawingSideLetter(int32_t modelSwitch) { return modelSwitch == 0 ? "H" : "V"; }

bool SearchDrawing(int16_t series, int32_t product, int32_t modelSwitch, TDrawingRec& found) {
  if (g_handle < 0) return false;
  const int16_t db = g_handle;
  const std::string side = DrawingSideLetter(modelSwitch);
  bool hit = false;
  // Returning true goes on with the walk and false ends it, so the first match wins; without a
  // match the caller's record stays untouched.
  ForEachMember(db, "DR", [&](const uint8_t* r) {
    if (I16(db, r, 1121) != series || I32(db, r, 1200) != product ||
        Text(db, r, 1632, 2) != side)
      return true;
    found.Series = I16(db, r, 1121);
    found.Product = I32(db, r, 1200);
    found.Side = Text(db, r, 1632, 2);
    found.Kind = Text(db, r, 1633, 2);
    found.Picture = Text(db, r, 1634, 32);
    found.NominalWidth = I32(db, r, 1202);
    found.NominalHeight = I32(db, r, 1203);
    hit = true;
    return false;
  });
  return hit;
}

TFitSize FitPictureSize(int32_t w, int32_t nomW, int32_t nomH, int32_t areaW, int32_t areaH) {
  TFitSize fit;
  if (w == 0 || nomW == 0) return fit;
  const double h = std::nearbyint(static_cast<double>(w) * nomH / nomW);
  // A very flat drawing can round to 0, which would divide by zero below: w 10 with nominal 1000 x
  // 20 gives 0.2.
  if (h == 0) return fit;
  const double e = static_cast<double>(areaW) / w;
  const double f = static_cast<double>(areaH) / h;
  // The smaller ratio limits the size. Picture width 400, nominal 2000 x 1000, gives h 200; in an
  // area of 300 x 100, e is 0.75 and f is 0.5, so the fit is 200 x 100 with scale 1000.
  if (e >= f) {
    fit.Width = static_cast<int32_t>(std::nearbyint(w * f));
    fit.Height = areaH;
  } else {
    fit.Width = areaW;
    fit.Height = static_cast<int32_t>(std::nearbyint(e * h));
  }
  fit.Scale = static_cast<double>(fit.Width) / nomW * 10000.0;
  fit.Fitted = true;
  return fit;
}
