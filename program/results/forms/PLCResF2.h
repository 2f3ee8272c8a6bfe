#pragma once
// The data sheet of a liquid-cooler result (TFormLCPrint1) and what the
// one-phase sheets share: the header, the design fonts, the row layout,
// the value formats and the raised-label routine of the print forms.
//
// A sheet is a print form on the 595 x 836 grid, filled once from the
// caller's result record (borrowed, not copied) and painted by the layout.
// The pictures are read from the program folder: "ArktLogo.bmp" (the
// maker), "KDLogo.bmp" (the program), "AanKuva.bmp" (the sound picture),
// "EVLogo.bmp" and, on the air-cooler sheet, "YKKuva.bmp"; a missing
// picture draws nothing.
//
// How unclear rules are read here:
// - The date line stands right of the maker's logo, under the address
//   lines, and the basis of the running cost follows its value on the
//   same line, so that no text of the header runs into the logo or into
//   the line below it; the rows of the price block are 15 units apart.
// - The connection count of the connection row and of its remark is the
//   element's total that includes a joined element, the count the result
//   window shows.
// - The project identifier is the caller's text (the name of the last
//   project saved or opened); it is printed only for a record saved under a
//   project number (IsSavedProject), so that a result whose save failed
//   shows no identifier of another project. Its 9-point line ending at
//   y 62 would stand on the header rule at y 56, so it starts at y 60,
//   under the rule, as on the remarks sheet.
// - The sheet reads nothing from the drawing database, so it does not open
//   one for its lifetime.
// - A raised exponent 2 or 3 ("m^3^/s", "dm^3") prints as the font's own
//   superscript in the one text ("m³/s"), so a unit never prints in
//   pieces; the air flow's unit (text 70640) follows its value in the
//   value's label.
// - Any other caption with a part between two "^" is split into print labels: the
//   text before the first "^" stays in the label, the raised part is a
//   label two units smaller raised by a quarter of the label's height, and
//   the rest follows it; the gap before the raised part is one third of the
//   width of "m" in the label's font.
#include <memory>
#include <string>

#include "PLCGlob.h"
#include "PrintForm.h"
#include "PrintRun.h"
#include "PrintTarget.h"

// The texts of the shared header that the remarks sheet prints again.
struct TSheetHeaderTexts {
  std::string PaaOtsikko, Viite, TyyppiMerk, KD_id, User, Date, Addr1, Addr2, Version;
  const TPicture* Logo = nullptr;  // the maker's logo; borrowed from the sheet
};

// ---- Shared by the one-phase sheets ----
// The fixed header of every data sheet: logos, address lines, bevel, date,
// version, project identifier, user, title, reference and type line.
void BuildSheetHeader(TPrintForm& form, const std::string& programDir, int32_t titleText, int32_t addr1Text,
                      int32_t addr2Text);
// Fills the header: date, version line of the tag, identifier, reference
// and designation.
void FillSheetHeader(TPrintForm& form, const TResultRec1& rec, const std::string& tag,
                     const std::string& projectIdText);
TSheetHeaderTexts SheetHeaderTexts(const TPrintForm& form);
// "KD-id: <identifier>" for a saved record with an identifier, else empty.
std::string SheetProjectIdLine(const TValintaRec& rec, const std::string& projectIdText);

// A row caption right-justified to end at captionEnd, and its value label
// at valueLeft, both at y; returns the value label.
TPrintLabel* AddRow(TPrintForm& form, const std::string& captionName, int32_t captionText, int32_t captionEnd,
                    const std::string& valueName, int32_t valueLeft, int32_t y);
TPrintLabel* AddValue(TPrintForm& form, const std::string& name, int32_t left, int32_t y,
                      const std::string& caption = "");
TPrintLabel* AddCaption(TPrintForm& form, const std::string& name, int32_t text, int32_t left, int32_t y,
                        bool bold = false);
// A frame rectangle with its title across its top edge.
void AddBox(TPrintForm& form, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
            int32_t titleText);
// The fan rows of the fans box every data sheet has at the same place:
// air flow with its unit, number, diameter, speed, rated and operating
// power, highest current and network.
void AddFanRows(TPrintForm& form);
// The price row and the two running-cost rows under the header, the first
// at y.
void AddPriceRows(TPrintForm& form, int32_t y);
// The columns of the performance box: the captions end at x 158, the
// target values start at x 164 and the achieved ones at x 228, so that the
// longest captions of every language keep their size.
constexpr int32_t PerfCaptionEnd = 158, PerfTarget = 164, PerfAchieved = 228;
// The quantity, target and achieved headings of the performance box at y.
void AddPerformanceHeadings(TPrintForm& form, int32_t y);
// The length, width, height and fin pitch column and the area, volume,
// weight and packing column of the dimension box of the liquid-cooler and
// condenser sheets, the box's top at top.
void AddTwoColumnDimensionRows(TPrintForm& form, int32_t top);
// The sound box of the liquid-cooler and condenser sheets, its top at top:
// highest and achieved level, observation point, the emitted level (filled
// but not printed), the octave rows of pressure and power and the sound
// picture.
void AddOctaveSoundBox(TPrintForm& form, const std::string& programDir, int32_t top);
// The sound box of the air-cooler and evaporator sheets, its top at top:
// highest, achieved and emitted level and the octave row of power.
void AddAirSoundBox(TPrintForm& form, int32_t top);
// Their values: the levels and octave bands of the unit when the duty
// asked for a sound check (the octave box with its observation point);
// the air box shows the emitted level and its bands only above 20 dB(A).
void FillOctaveSoundBox(TPrintForm& form, const TInputRec& input, const TValintaRec& v);
void FillAirSoundBox(TPrintForm& form, const TInputRec& input, const TValintaRec& v);
// A picture from the program folder at the box, stretched.
TPrintImage* AddPicture(TPrintForm& form, const std::string& name, const std::string& programDir,
                        const std::string& file, int32_t left, int32_t top, int32_t width, int32_t height);

// Formats: n significant digits, fixed n, temperature (K to °C, fixed 1),
// the humidity text by unit and the air text.
std::string Sig(int32_t digits, double x);
std::string Fixed(double x, int32_t decimals);
std::string TemperatureText(double kelvin);
std::string HumidityText(double value, uint8_t unit);
std::string AirText(double kelvin, double humidity, uint8_t unit);
// The fluid's name line and, for codes 3 to 8, its concentration text.
std::string FluidNameText(const TValiaineRec& fluid);
std::string ConcentrationText(const TValiaineRec& fluid);
std::string UserMediumConditionsText(const TMuuAineRec& m);
std::string UserMediumPropertiesText(const TMuuAineRec& m);
// "Default", "3/400V/50Hz", ... by network code.
std::string NetworkName(int32_t network);
// The element's fin pitch ("--" for a code without a text) and inner
// volume with their units, as the result window shows them.
std::string SheetFinPitchText(const TElementti& e);
std::string SheetInnerVolumeText(const TElementti& e);
// The number of fans the air flow of one fan is multiplied by: the fan
// count of the record's fan data, 1 without a fan model (fan id 0). The
// fan-count row shows the catalogue's count, as the result window does.
int32_t AirFlowFans(const TValintaRec& v);
// Price and running-cost texts of the sheets.
std::string SheetPriceText(const TDefRec& def, double price);
std::string SheetRunningCostText(const TLCCResult& lcc, const TLCCParams& energy);
std::string SheetRunningCostBasisText(const TLCCParams& energy);
std::string LifeEnergyText(double lifeEnergyWh);

// The rows the sheets fill alike: the fluid, the fans (L1 may be none),
// the notes line and the running cost (shown or hidden).
void FillFluidRows(TPrintForm& form, const TValiaineRec& fluid);
void FillFanRows(TPrintForm& form, const TValintaRec& v, const TOrbisDBMitat1* l1);
void FillNotesRow(TPrintForm& form, const TValintaRec& v);
// The connection-count remark "LHuom_YhdeLkm": its caption and the count,
// shown when the count exceeds 2, hidden otherwise.
void FillConnectionCountRow(TPrintForm& form, int32_t connections);
void FillRunningCostRows(TPrintForm& form, bool shown, const TLCCResult& lcc, const TLCCParams& energy);
// The element's fin pitch, inner volume and outer area, and the note of
// connections at both ends (an odd number of tubes per circuit); nothing
// without an element.
void FillElementRows(TPrintForm& form, const TElementti* e);
// Length, width, height and package volume from dimension list 1 and the
// weight from list 2, each where the record has its list. The width and
// height of a V model are dimensions B and C, of an H model D and E.
void FillDimensionRows(TPrintForm& form, const TValintaRec& v, bool vModel);
// The water-spray row and the mark beside the performance title; the
// spray's flow and connection rows only for a spray with the chosen
// accessories.
void FillWaterSprayRows(TPrintForm& form, const TInputRec& input, const TValintaRec& v);
// The air-cooler and evaporator sheets: the target of the compared
// capacity (sensible or total) and both capacities achieved.
void FillComparedCapacityRows(TPrintForm& form, const TInputRec& input, const TValintaRec& v);
// The fan box and its rows, with the leaving-air row; without them the
// unit's picture shows in their place.
void ShowFanBox(TPrintForm& form, bool shown);
// Writes the record's chosen accessories below the form's "LMuutTiedot"
// label, read when the sheet prints.
std::function<void(TLayout2&, const std::function<void()>&)> AccessoryListWriter(const TPrintForm& form,
                                                                                 const TValintaRec& v);

// The dimension lists of a sheet in columns below its "LMuutTiedot" label
// (headings 12022 to 12026), the items of dimension list 2 below the last
// column printed; nothing without dimension list 1.
void WriteSheetDimensionLists(const TPrintForm& form, const TValintaRec& v, TLayout2& layout,
                              const std::function<void()>& testCancel);

// Splits the raised parts of every label whose caption holds a "^" into
// labels of their own, owned by the form.
void RaiseLabels(TPrintForm& form);

// Leaves out a band of the sheet that does not apply: the controls whose
// top lies from top up to bottom are hidden, and those below it move up by
// its height, so the sheet keeps no empty band.
void LeaveOutBand(TPrintForm& form, int32_t top, int32_t bottom);

// A fanless unit makes no sound: its sheet leaves out the sound box (from
// its title down to the dimension box's title).
void LeaveOutSoundBox(TPrintForm& form);
// The heading of the chosen accessories is shown only over accessories.
void ShowAccessoryHeading(TPrintForm& form, const TOrbisDBLisaVar4List* accessories);

// Caption of a label; empty when the form has none of that name.
std::string LabelText(const TPrintForm& form, const std::string& name);
void SetLabel(TPrintForm& form, const std::string& name, const std::string& caption);
void ShowControl(TPrintForm& form, const std::string& name, bool visible);

// ---- The liquid-cooler sheet ----
class TFormLCPrint1 {
 public:
  // Builds the sheet on the grid and fills it from the record (borrowed: it
  // must outlive the sheet). programDir: where the pictures are.
  TFormLCPrint1(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText = "");

  void FillSheet();
  // The print run of the sheet; false when it was cancelled. On an error
  // other than the cancel the job is abandoned.
  bool PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress);
  TSheetHeaderTexts HeaderTexts() const { return SheetHeaderTexts(Form); }

  TPrintForm Form;

 private:
  void Build(const std::string& programDir);
  void WriteDimensionLists(TLayout2& layout, const std::function<void()>& testCancel) const;
  const TResultRec1& FRec;  // borrowed
  std::string FProjectId;
};

// Builds, fills and prints the data sheet of a liquid-cooler result; false
// when the print was cancelled.
bool PrintLCDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText);
