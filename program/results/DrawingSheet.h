#pragma once
// The dimension-drawing sheet without its window: the landscape print form
// of 836 x 595 design units with its header, remarks, drawing area, fans
// and element blocks; filling it from a result record; writing the
// dimension lists below it; and the remarks the sheet and the viewer share.
//
// Readings taken here:
// - The names of the connection objects: a header-and-connection object
//   is named by its size text, the condenser connections by the size
//   texts of their gas (inlet) and liquid (outlet) sides, an evaporator
//   connection by its name.
// - The fan count is filled only when the record has its first dimension
//   list; the other fan values always.
// - The items of the second dimension list continue below the last line
//   of the last column printed, in that column; they never overprint a
//   column.
// - Without an element the element values and remarks stay empty and
//   hidden; without a dimension list its column stays blank and column 2
//   shows "--" for the quantity.
// - Hints of the sheet's labels do not print and are not kept.
// - The units of the area, the inner volume and the packing volume (texts
//   71597, 71600 and 71595 with their raised exponents 71596, 71601 and
//   71594) follow their values in the values' labels, as one text with
//   the font's superscript ("12.3 m²"), so they stand beside the values.
#include <functional>
#include <memory>
#include <string>

#include "PLCGlob.h"
#include "PLayout.h"
#include "PrintForm.h"
#include "PrintRun.h"
#include "POrbisDBMitat.h"
#include "PWmf.h"

class TElementti;
class TOrbisDBMitat1;
class TOrbisDBMitat2;

constexpr int32_t DrawingSheetWidth = 836;
constexpr int32_t DrawingSheetHeight = 595;

// Text numbers of the remarks on the sheet and in the viewer.
constexpr int32_t TextSheetDifferentEnds = 71619;
constexpr int32_t TextSheetConnectionCount = 71620;
constexpr int32_t TextViewerDifferentEnds = 72705;
constexpr int32_t TextViewerConnectionCount = 72706;

// A metafile shared with the drawing form, as a picture of a print image.
class TSharedWmfPicture : public TPicture {
 public:
  explicit TSharedWmfPicture(std::shared_ptr<const TWmfPicture> picture) : Picture(std::move(picture)) {}
  void Draw(TCanvas& canvas, const TRect& box) const override {
    if (Picture) Picture->Draw(canvas, box);
  }
  TSize Size() const override { return Picture ? Picture->Size() : TSize{}; }
  std::shared_ptr<const TWmfPicture> Picture;
};

// The remarks of an element: the connection count (the total with a joined
// subcooling section's, else the first) when it exceeds 2, and the
// connections at different ends when its tubes per circuit are odd.
struct TDrawingRemarks {
  bool ShowCount = false;
  int32_t Count = 0;
  bool DifferentEnds = false;
};
TDrawingRemarks DrawingRemarks(const TElementti* element);
// The count remark: the design text followed by the total.
std::string ConnectionCountRemark(int32_t textNumber, int32_t count);

// Whether the sheet shows its fans block: not for series 42, 43, 58, 59.
bool DrawingSheetShowsFans(int32_t series);
// The connections value: the header-and-connection object's name (a
// liquid cooler's, process 0, with the count in front as its window shows
// it, CountedConnectionText); the
// condenser's gas inlets + "+" + liquid connections as its result window
// reads them (CondenserConnections); the evaporator connection's name;
// Yhde_in + "+" + Yhde_out when either is set; else "--".
std::string DrawingSheetConnections(const TValintaRec& rec, uint8_t process = 0xFF);

// The sheet's design with its captions translated; Image2 and the two
// logos have no picture (the sheet's window loads the logos).
std::unique_ptr<TPrintForm> NewDrawingSheetForm();
// Fills the labels from the record (steps of the sheet fill but the
// drawing); dateTime is the date and time of printing
// (PrintedDateTime).
void FillDrawingSheet(TPrintForm& sheet, const TResultRec1& rec, const std::string& dateTime);
// Shows the fitted drawing in Image2: its picture, stretched to the fitted
// size; left and top stay. A null picture empties it.
void SetDrawingSheetPicture(TPrintForm& sheet, std::shared_ptr<const TWmfPicture> picture, int32_t width,
                            int32_t height);

// What the sheet lists of a unit's two dimension lists: the four item
// lists and the "@k" text of the first, the items of the second.
struct TDrawingSheetLists {
  TMitatList List1, List2, List3, List4;
  std::string K = MitatEmptyText;
  TMitatList Weights;
};
// The lists of the dimension objects; either may be null.
TDrawingSheetLists DrawingSheetLists(const TOrbisDBMitat1* mitat1, const TOrbisDBMitat2* mitat2);

// Writes the dimension lists below "LMittaTiedot" in columns 3.5 cm apart,
// texts 1 cm into each: list 1 (when it has items), column 2 always (its
// heading, the quantity line and list 2), list 3 and list 4 when they have
// items, then the items of the second list below the last column printed.
// testCancel runs between the columns.
void WriteDrawingSheetLists(TLayout2& layout, const TPrintForm& sheet, const TDrawingSheetLists& lists,
                            const std::function<void()>& testCancel);

// The same columns from the current line position, each text indent cm
// into its column, values cut to their first valueChars characters; the
// data sheets write their dimension lists with it. Where the last column
// would reach past rightCm (cm from the page's left edge) the columns
// close up to fit, down to their widest text and a gap of 0.3 cm; the
// drawing sheet's limit is the left end of the fans and element blocks.
void WriteDimensionColumns(TLayout2& layout, double indent, size_t valueChars, double rightCm,
                           const TDrawingSheetLists& lists, const std::function<void()>& testCancel);

// The print run of the sheet: landscape, 836 x 595, the lists of the
// record; an error abandons the job.
TSheetPrint DrawingSheetPrint(TPrintForm& sheet, const TValintaRec& rec);
