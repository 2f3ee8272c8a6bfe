#pragma once
// The one-phase result windows without their windows: what each label of
// the liquid-cooler window (TFormLJTulokset1) and the air-cooler window
// (TFormACTulokset1) shows for a result record, which rows are hidden, the
// dimension part read on the first showing, the air-throw block and the
// sequence of the shared print command.
//
// A fill is a list of control names with what the window sets on each: its
// text, its hint and whether it is shown. The window finds its controls by
// these names and sets only what the fill names.
//
// How unclear rules are read here:
// - Running cost and price: the costs are whole currency units, shown as
//   integers. With prices on and Hinta exactly 0, the running cost shows
//   text 73101 with the energy cost; with prices off both labels show "-".
// - The fan count text is the count followed by text 12001 (" pcs", which
//   brings its own blank). After the first showing, with r fan rows (r > 0)
//   in dimension list 1, it is the fan-row text, " x " and count div r.
// - A network outside the table of names (a free-convection unit carries
//   network 6) is shown as "-".
// - The header-and-connection name is the size text of the element's
//   header object; an element without one (or no element) shows "--". The
//   count in front is the element's second connection total, the one that
//   includes a joined element.
// - A dimension text read as a number for the throw block accepts "," or
//   "." as the decimal separator; a text that is no number ("--" of a unit
//   without dimensions) counts as 0.
// - A dimension list the series database cannot give (its load fails) is
//   kept as it is, with its texts "--", so the window shows "--" for it.
// - The units are the language's symbols (PUnits.h). The number texts the
//   databases hold with a decimal point (the fin pitch "2.3", the packing
//   volume "2.68") are shown with the program's decimal separator, as every
//   other number of the window.
// - A coil's inner volume below half a cubic decimetre is shown with two
//   significant digits: no decimals would make it "0 dm³".
// - The fluid's name ends in a blank where the two-phase window puts the
//   concentration straight after it; the one-phase window writes one blank
//   between name and concentration.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HK_1.h"
#include "PLCGlob.h"

class QObject;

// What the window sets on one control.
struct TControlFill {
  std::string Name;                   // the control's name
  std::optional<std::string> Text;    // caption or edit text
  std::optional<std::string> Hint;    // tool tip
  std::optional<bool> Visible;        // shown or hidden (and enabled with it)
  bool Plain = false;                 // the text as it stands, "^" not raising
};

class TResultFill {
 public:
  // Sets (or adds) the control's text, hint or visibility.
  TControlFill& At(const std::string& name);
  void SetText(const std::string& name, const std::string& text) { At(name).Text = text; }
  // A text shown as it stands, without raised parts (a user's name).
  void SetPlainText(const std::string& name, const std::string& text) {
    TControlFill& c = At(name);
    c.Text = text;
    c.Plain = true;
  }
  void SetHint(const std::string& name, const std::string& hint) { At(name).Hint = hint; }
  void Show(const std::string& name, bool visible) { At(name).Visible = visible; }
  // Leaves the control alone again (a window without that control).
  void Remove(const std::string& name);
  // The entry of a control; nullptr when the fill leaves it alone.
  const TControlFill* Find(const std::string& name) const;
  // The text set on the control; empty when none is set.
  std::string Text(const std::string& name) const;
  const std::vector<TControlFill>& Controls() const { return controls_; }

 private:
  std::vector<TControlFill> controls_;
};

// ---- Formats ----
// In a namespace of their own: the data sheets' unit keeps formatters of
// the same names for its print forms.
namespace onephase {
// Kelvin as degrees Celsius with one decimal (no unit).
std::string TemperatureText(double kelvin);
// The humidity of an air state by its humidity unit (0 kg/kg, 1 %, 2 kJ/kg;
// any other unit "**ERR**").
std::string HumidityText(double value, uint8_t unit);
// "t°C / humidity" of an air state.
std::string AirText(double kelvin, double humidity, uint8_t unit);
// The fluid with its concentration or user-medium name.
std::string FluidText(const TValiaineRec& fluid);
// The name of a supply network in the language; "-" outside networks 0 to 5.
std::string NetworkName(int32_t network);
// The figures of one fan as the window and both sheets show them, each
// said to hold per fan and at its conditions: the nominal input at +20 °C,
// the largest current at -30 °C, the input at the operating point.
std::string FanNominalInputText(const TValintaRec& v);
std::string FanMaxCurrentText(const TValintaRec& v);
std::string FanOperatingInputText(const TValintaRec& v);
// The observation point "(x, y, z) m" with two significant digits, a zero
// written "0".
std::string ObservationPointText(double x, double y, double z);
// Octave bands 125 to 8000 Hz, each followed by a tab.
std::string OctaveText(const std::array<float, 8>& bands, int32_t decimals);
// A number text of a database ("2.3") with the program's decimal separator.
std::string LocalNumberText(std::string text);
// The header-and-connection size of a liquid cooler's coil with the count
// of its connections in front when there are 3 or more ("4 x R1 1/4"),
// the count that includes a joined element; "--" without one.
std::string CountedConnectionText(const TElementti* e);
// A value of a dimension list ("0.26kW") with the program's decimal
// separator and, where the language writes its own unit word, that word
// after a blank ("0,26 кВт"); a value whose unit the language writes as
// the catalogue does stays as it stands.
std::string LocalItemText(std::string text);
// A coil's inner volume in dm³ (no unit): no decimals, two significant
// digits below 0.5 dm³.
std::string InnerVolumeText(double cubicDecimetres);
}  // namespace onephase

// ---- The fills ----
// Whether the window shows the octave-band edits (liquid coolers).
bool OctavesOnScreen(const TResultRec1& rec);
// Whether a unit is a free-convection unit (process 6).
bool FreeConvection(const TResultRec1& rec);
// The series whose air-cooler result window shows the air-throw button.
bool ThrowSeries(int32_t series);

// The fill made at creation.
TResultFill FillLJResult(const TResultRec1& rec);
TResultFill FillACResult(const TResultRec1& rec);
// The dimension part of the first showing, from the record's dimension
// lists (EnsureDimensions gives them).
TResultFill FillLJDimensions(const TResultRec1& rec);
TResultFill FillACDimensions(const TResultRec1& rec);

// Reads the two dimension lists from the series database when the record
// does not hold them yet and stores them in the record (which owns them).
// owner: the window they are made for (may be null).
void EnsureDimensions(TResultRec1& rec, QObject* owner);

// The unit part of the air-throw block of a result.
THeittoKuvioUnit ThrowUnit(const TResultRec1& rec);

// ---- The print command ----
// The page choices of the before-print dialog.
struct TPrintChoices {
  bool DataSheet = false;
  bool Drawing = false;
  bool Remarks = false;
};

// The steps a result window gives the print command.
class TResultPrintSteps {
 public:
  virtual ~TResultPrintSteps() = default;
  // The before-print dialog; false unless it returned OK.
  virtual bool BeforePrint(TPrintChoices& choices) = 0;
  // Hourglass and disabled window, button bar and menu; or enabled again,
  // the cursor restored and the window in front.
  virtual void SetBusy(bool busy) = 0;
  virtual void OpenProgress() = 0;
  virtual void CloseProgress() = 0;
  // The window's print form for the record.
  virtual void OpenPrintForm() = 0;
  virtual void PrintDataSheet() = 0;
  // The remarks sheet with the print form's heading texts and logo.
  virtual void PrintRemarksSheet() = 0;
  virtual void ClosePrintForm() = 0;
  virtual void PrintDrawingSheet() = 0;
};

// Runs the print command: the before-print choices, then, busy and with
// the progress window, the data and remarks sheets through the print form
// (closed again, also after an error), the dimension-drawing sheet; the
// progress window closes and the window comes back on every path, and an
// error then passes on. Returns whether the dialog returned OK.
bool RunResultPrint(TResultPrintSteps& steps);
