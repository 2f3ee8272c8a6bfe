// Every unit of the sample catalogue, each product with each of its fan
// records, through its result window, its data sheet and its dimension
// drawing sheet, in each of the program's languages: what two of them show
// of one quantity agrees. The fan count, the fans' inputs and currents with
// the word that they hold per fan, the electrical data the dimension lists
// give for the whole unit against the fans' figures, the connections and
// their count, the weight, the inner volume, the packing volume and the
// sound level.
//
// The units come from a selection of each kind over every series its window
// allows with the capacity window opened wide, so that each unit the
// engines can rate at the window's default duty is listed; the first
// alternative of each product and fan record is walked. The window is read
// through the fills it sets on its controls, the sheets through the print
// forms they paint, the dimension lists through what the sheets write below
// them. One case per language and product kind, so that ctest runs them side
// by side. A Russian window or list writes no unit in Latin letters, and the
// words that name one thing on the windows, dialogs and sheets are one word
// in each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "DrawingSheet.h"
#include "LanguageWalk.h"
#include "OnePhaseResults.h"
#include "P2fCalc2.h"
#include "PACResF2.h"
#include "PCoResF2.h"
#include "PEvResF2.h"
#include "PEvSelF1Rules.h"
#include "PLCCalc1_Engines.h"
#include "PLCResF2.h"
#include "POrbisDB.h"
#include "PLCSelF1Rules.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "TwoPhaseResults.h"
#include "UserLocale.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace {

using namespace walk;

// The numbers of a text in the language's decimal separator, in order
// ("2 x 3 pcs" gives 2 and 3; "3,1 kW/fan (+20 °C)" gives 3,1 and 20).
std::vector<std::string> Numbers(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  const char sep = platform::DecimalSeparator();
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const bool digit = c >= '0' && c <= '9';
    if (digit || (c == sep && !current.empty() && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')) {
      current += c;
    } else if (!current.empty()) {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

std::string First(const std::string& text) {
  const std::vector<std::string> n = Numbers(text);
  return n.empty() ? std::string() : n.front();
}

double Value(const std::string& number) {
  if (number.empty()) return NAN;
  std::string text = number;
  std::replace(text.begin(), text.end(), platform::DecimalSeparator(), '.');
  double v = 0;
  return platform::TextToNumber(text, v) ? v : NAN;
}

// The fan count a text tells: the product of its numbers ("2 x 3 pcs" is
// 6 fans).
int32_t FanCount(const std::string& text) {
  int32_t count = 1;
  const std::vector<std::string> n = Numbers(text);
  if (n.empty()) return 0;
  for (const std::string& s : n) count *= std::atoi(s.c_str());
  return count;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct TUnitKey {
  int32_t Series, Block, Fan, Speed, Network;
  bool operator<(const TUnitKey& o) const {
    return std::tie(Series, Block, Fan, Speed, Network) < std::tie(o.Series, o.Block, o.Fan, o.Speed, o.Network);
  }
};

// The window's default records of the kind with every series it allows,
// the capacity window opened wide, sound rated, B products taken.
struct TWalkRun {
  seltest::TQuietHost Host;
  std::unique_ptr<TLCACValinta> OnePhase;
  std::unique_ptr<T2fDB2Valinta> TwoPhase;
  TInputRec In;
  TDefRec Def;
  const TValintaList& List() const { return OnePhase ? OnePhase->List() : TwoPhase->List(); }
};

// A duty of the kind: capacity asked, air, fluid in and out (the
// refrigerant's temperature in the two-phase kinds) and the refrigerant.
struct TWalkDuty {
  double kW, AirC, RH, FluidInC, FluidOutC;
  TAineKoodi Refrigerant = 0;
  int32_t Method = -1;  // one-phase: 0 constant capacity, 1 constant fluid flow; -1 the window's
};

// Duties across each kind's range, so that every size of unit is rated
// within its fluid's limits by one of them.
std::vector<TWalkDuty> DutiesOf(TKind kind) {
  switch (kind) {
    case TKind::LiquidCooler:
      return {{2, 25, 40, 40, 35},   {5, 25, 40, 40, 35},   {10, 25, 40, 40, 35},  {20, 25, 40, 40, 35},
              {30, 28, 40, 45, 38},  {50, 25, 40, 40, 35},  {80, 25, 40, 40, 35},  {120, 25, 40, 40, 35},
              {200, 25, 40, 42, 36}, {300, 25, 40, 40, 35}, {400, 27, 40, 40, 33},
              {2, 25, 40, 40, 35, 0, 1},   {5, 25, 40, 40, 35, 0, 1},   {10, 25, 40, 40, 35, 0, 1},
              {20, 25, 40, 40, 35, 0, 1},  {50, 25, 40, 40, 35, 0, 1},  {100, 25, 40, 40, 35, 0, 1},
              {200, 25, 40, 40, 35, 0, 1}, {300, 25, 40, 40, 35, 0, 1}, {400, 25, 40, 40, 35, 0, 1},
              {600, 25, 40, 40, 35},       {800, 25, 40, 40, 35},       {600, 25, 40, 40, 35, 0, 1},
              {800, 25, 40, 40, 35, 0, 1}, {1200, 25, 40, 40, 35, 0, 1}, {1200, 25, 40, 40, 35},
              {1600, 25, 40, 40, 35},      {1600, 25, 40, 40, 35, 0, 1}, {150, 20, 40, 45, 38},
              {250, 20, 40, 45, 38, 0, 1}, {60, 20, 40, 45, 38, 0, 1}};
    case TKind::AirCooler:
      return {{1, 4, 85, -4, 0},      {4, 2, 85, -6, -2},     {12, 0, 90, -8, -4},  {30, 0, 90, -8, -4},
              {50, 0, 90, -8, -4},    {80, 0, 90, -8, -4},    {120, 0, 90, -8, -4}, {30, 0, 90, -8, -4, 0, 1},
              {60, 0, 90, -8, -4, 0, 1}};
    case TKind::FreeConvectionCooler:
      return {{0.3, 6, 70, -2, 2}, {1.2, 2, 80, -8, -4}, {2, 8, 60, -2, 2},        {4, 4, 80, -6, -2},
              {6, 4, 80, -6, -2},  {10, 4, 80, -6, -2},  {4, 4, 80, -6, -2, 0, 1}, {8, 4, 80, -6, -2, 0, 1},
              {0.5, 2, 85, -8, -5}, {1, 2, 85, -8, -5}, {2, 2, 85, -8, -5},       {0.5, 2, 85, -8, -5, 0, 1},
              {1, 2, 85, -8, -5, 0, 1}};
    case TKind::Evaporator:
      return {{1, 2, 85, -6, 0, AineR404A},  {5, 0, 85, -8, 0, AineR404A},  {25, 2, 85, -6, 0, AineR404A},
              {40, 0, 90, -8, 0, AineR404A}, {30, 0, 90, -8, 0, AineR717}, {20, -20, 90, -28, 0, AineR717}};
    case TKind::Condenser:
      return {{5, 25, 40, 40, 0, AineR404A},   {60, 30, 40, 45, 0, AineR404A}, {150, 25, 40, 40, 0, AineR404A},
              {400, 25, 40, 40, 0, AineR404A}, {120, 25, 40, 40, 0, AineR717}};
    case TKind::FreeConvectionDX:
      return {{0.3, 4, 80, -4, 0, AineR404A}, {0.8, 2, 80, -6, 0, AineR404A}, {2, 2, 80, -6, 0, AineR404A},
              {4, 2, 80, -6, 0, AineR404A}};
  }
  return {};
}

std::unique_ptr<TWalkRun> RunKind(TKind kind, const TWalkDuty& duty) {
  auto run = std::make_unique<TWalkRun>();
  TInputRec& in = run->In;
  TDefRec& def = run->Def;
  int32_t mode = 0;
  const bool onePhase = kind == TKind::LiquidCooler || kind == TKind::AirCooler || kind == TKind::FreeConvectionCooler;
  if (onePhase) {
    mode = kind == TKind::LiquidCooler ? 0 : kind == TKind::AirCooler ? 1 : 2;
    SetDefaultInputRec(mode, in);
    SetDefaultDefRec(mode, def);
    lcsel::ApplyModeToInput(mode, in);
  } else {
    mode = kind == TKind::Condenser ? 0 : kind == TKind::Evaporator ? 1 : 2;
    evsel::SetDefaults(mode, in, def);
  }
  def.SarjaSet = def.SallitutSarjatSet;
  def.ShareCPU = false;
  constexpr double Kelvin = 273.15;
  in.Ptot_haluttu = in.Peff_haluttu = duty.kW * 1000;
  in.T1_i = duty.AirC + Kelvin;
  in.RH1_i = duty.RH;
  in.T1_p = duty.FluidInC + Kelvin;
  in.T2_p_haluttu = duty.FluidOutC + Kelvin;
  in.T2_i_haluttu = in.T1_i;
  in.T_refr = duty.FluidInC + Kelvin;
  if (!onePhase) in.Neste.Aine = duty.Refrigerant;
  if (onePhase && duty.Method >= 0) def.LaskTapa = static_cast<uint8_t>(duty.Method);
  def.DTeho_alas = 1e-4;
  def.DTeho_ylos = 1e4;
  def.BTuotteetOK = true;
  in.Max_dp_p = 1e7;
  const bool fans = kind != TKind::FreeConvectionCooler && kind != TKind::FreeConvectionDX;
  if (fans) {
    in.AaniTarkastelu = true;
    in.Max_Lp = 150;
    in.Lp_HavaintoPisteX = 10;
  }
  def.Optiot.Or_ht = 1;
  def.Optiot.Or_hn = 1;
  def.Optiot.Or_LCCt = fans;
  def.Optiot.Or_val = "EUR";
  if (onePhase) {
    run->OnePhase = CreateOnePhaseEngine(&run->Host, mode, def.LaskTapa);
    run->OnePhase->SetInput(def.SarjaSet, in, 0, def);
    run->OnePhase->Execute();
  } else {
    int32_t focus = 0;
    const evsel::TCheckNotes checked = evsel::CheckInputs(mode, in, def, focus);
    run->TwoPhase = CreateTwoPhaseEngine(&run->Host, mode);
    run->TwoPhase->SetInput(checked.RunSeries, in, 0, def);
    run->TwoPhase->Execute();
  }
  return run;
}

// What one unit shows in its window, on its data sheet and on its drawing
// sheet, control by control.
struct TUnitViews {
  TResultFill Window;
  std::unique_ptr<TPrintForm> Drawing;
  std::shared_ptr<void> DataSheet;  // the sheet that owns Data
  const TPrintForm* Data = nullptr;
  TDrawingSheetLists Lists;
  std::string Window_(const std::string& name) const { return Window.Text(name); }
  std::string Data_(const std::string& name) const { return LabelText(*Data, name); }
  std::string Drawing_(const std::string& name) const { return LabelText(*Drawing, name); }
  bool DataShows(const std::string& name) const {
    const TPrintLabel* l = Data->Find<TPrintLabel>(name);
    return l && l->Visible;
  }
  bool DrawingShows(const std::string& name) const {
    const TPrintLabel* l = Drawing->Find<TPrintLabel>(name);
    return l && l->Visible;
  }
};

// The window's fill with its dimension part, and the data sheet of the
// kind.
template <class TSheet>
void Views(TUnitViews& views, const TResultRec1& rec, const TResultFill& window, const TResultFill& dimensions) {
  views.Window = window;
  for (const TControlFill& c : dimensions.Controls()) views.Window.At(c.Name) = c;
  auto sheet = std::make_shared<TSheet>(rec, kdtest::ProgramDir());
  views.Data = &sheet->Form;
  views.DataSheet = sheet;
}

TUnitViews ViewsOf(TKind kind, const TResultRec1& rec) {
  TUnitViews views;
  switch (kind) {
    case TKind::LiquidCooler:
      Views<TFormLCPrint1>(views, rec, FillLJResult(rec), FillLJDimensions(rec));
      break;
    case TKind::AirCooler:
    case TKind::FreeConvectionCooler:
      Views<TFormACPrint1>(views, rec, FillACResult(rec), FillACDimensions(rec));
      break;
    case TKind::Evaporator:
    case TKind::FreeConvectionDX:
      Views<TFormEvPrint2>(views, rec, FillEvResult(rec), FillACDimensions(rec));
      break;
    case TKind::Condenser:
      Views<TFormCondPrint1>(views, rec, FillCondResult(rec), FillLJDimensions(rec));
      break;
  }
  views.Drawing = NewDrawingSheetForm();
  FillDrawingSheet(*views.Drawing, rec, "1.1.2027 12:00");
  views.Lists = DrawingSheetLists(rec.ValintaRec.Mitat1, rec.ValintaRec.Mitat2);
  return views;
}

// The value of an item of the electrical data list ("Pn" gives "3,10kW");
// empty when the list has no such item.
std::string ElectricalItem(const TDrawingSheetLists& lists, const std::string& key) {
  // The items of a fin variant's record print at the foot of the last
  // column, under the electrical data.
  for (const TMitatList* list : {&lists.List4, &lists.Weights})
    for (const auto& item : *list)
      if (item.Key == key) return item.Value;
  return {};
}

// The unit of the last digit of a number text ("0,06" gives 0.01).
double LastDigit(const std::string& number) {
  const size_t sep = number.find(platform::DecimalSeparator());
  return sep == std::string::npos ? 1.0 : std::pow(10.0, -static_cast<double>(number.size() - sep - 1));
}

// Whether a unit-wide figure matches count x the per-fan figure, both as
// printed: each is rounded to its last digit, so the product may lie off by
// half the per-fan figure's last digit per fan and half the unit figure's.
bool UnitFigureMatches(const std::string& unit, const std::string& perFan, int32_t count) {
  const double u = Value(unit), f = Value(perFan);
  if (std::isnan(u) || std::isnan(f)) return false;
  return std::fabs(u - f * count) <= 0.5 * LastDigit(perFan) * count + 0.5 * LastDigit(unit) + 1e-9;
}

// Whether a text writes a unit in Latin letters where the language has its
// own words for it (Russian): a number followed by V, Hz, kW or A, glued or
// after a blank.
bool LatinUnit(const std::string& text) {
  static const std::regex unit("[0-9] ?(V|Hz|kW|A)(?![A-Za-z])");
  return std::regex_search(text, unit);
}

void CheckUnit(TKind kind, const TResultRec1& rec, const TUnitViews& u) {
  const TValintaRec& v = rec.ValintaRec;
  const bool fans = v.PuhRec.Puh_id != 0 && kind != TKind::FreeConvectionCooler && kind != TKind::FreeConvectionDX;
  const std::string perFan = UnitTexts[12002 - 12001];
  if (fans) {
    // The fan count: window and data sheet by their rows, the drawing sheet
    // as a total.
    const int32_t count = FanCount(u.Window_("LPuhLkm"));
    EXPECT_EQ(count, v.PuhRec.PuhLkm) << "window: " << u.Window_("LPuhLkm");
    EXPECT_EQ(FanCount(u.Data_("LPuhLkm")), count) << "data sheet: " << u.Data_("LPuhLkm");
    if (DrawingSheetShowsFans(v.TuoteSarja)) {
      EXPECT_EQ(FanCount(u.Drawing_("LPuhLkm")), count) << "drawing sheet: " << u.Drawing_("LPuhLkm");
    }
    // The figures of one fan, each said to hold per fan, with the
    // conditions they hold at.
    for (const char* name : {"LPuhNimellisTeho", "LPuhMaxVirta", "LPuhKayttoTilanne"}) {
      SCOPED_TRACE(name);
      const std::string w = u.Window_(name), d = u.Data_(name);
      EXPECT_EQ(First(w), First(d)) << w << " | " << d;
      EXPECT_TRUE(Contains(w, perFan)) << w;
      EXPECT_TRUE(Contains(d, perFan)) << d;
      if (std::string(name) != "LPuhKayttoTilanne" && DrawingSheetShowsFans(v.TuoteSarja)) {
        const std::string g = u.Drawing_(name);
        EXPECT_EQ(First(g), First(d)) << g << " | " << d;
        EXPECT_EQ(g, d) << "drawing and data sheet";
      }
    }
    EXPECT_EQ(Numbers(u.Window_("LPuhNimellisTeho")), Numbers(u.Data_("LPuhNimellisTeho")))
        << "the nominal input and its temperature";
    EXPECT_EQ(Numbers(u.Window_("LPuhMaxVirta")), Numbers(u.Data_("LPuhMaxVirta")))
        << "the largest current and its temperature";
    EXPECT_EQ(u.Window_("LPuhD"), u.Data_("LPuhD"));
    EXPECT_EQ(u.Window_("LPuhRpm"), u.Data_("LPuhRpm"));
    EXPECT_EQ(u.Window_("LPuhVerkko"), u.Data_("LPuhVerkko"));
    if (DrawingSheetShowsFans(v.TuoteSarja)) { EXPECT_EQ(u.Drawing_("LPuhVerkko"), u.Data_("LPuhVerkko")); }
    if (UnitSymbol(TUnit::kW) != "kW") {
      EXPECT_FALSE(LatinUnit(u.Window_("LPuhVerkko"))) << u.Window_("LPuhVerkko");
      for (const TMitatList* list : {&u.Lists.List4, &u.Lists.Weights})
        for (const auto& item : *list) {
          const std::string line = onephase::LocalItemText(item.Value);
          EXPECT_FALSE(LatinUnit(line)) << item.Key << " = " << line;
        }
    }
    // The electrical data of the whole unit against its fans'.
    {
      SCOPED_TRACE("electrical data against " + std::to_string(count) + " x " + u.Data_("LPuhNimellisTeho") + ", " +
                   u.Data_("LPuhMaxVirta") + ", " + u.Data_("LPuhKayttoTilanne"));
      const std::string nominal = First(u.Data_("LPuhNimellisTeho"));
      const std::string current = First(u.Data_("LPuhMaxVirta"));
      const std::string input = First(u.Data_("LPuhKayttoTilanne"));
      // As the sheets print them, with the program's decimal separator.
      const auto item = [&u](const char* key) { return onephase::LocalItemText(ElectricalItem(u.Lists, key)); };
      const std::string pn = item("Pn"), im = item("Im"), po = item("Po");
      if (!pn.empty()) { EXPECT_TRUE(UnitFigureMatches(First(pn), nominal, count)) << "Pn = " << pn; }
      if (!im.empty()) { EXPECT_TRUE(UnitFigureMatches(First(im), current, count)) << "Im = " << im; }
      // The input at the catalogue's air flow in air of +20 °C says so; one
      // without its conditions is the page's operating point.
      if (!po.empty() && po.find("(+20" + UnitSymbol(TUnit::Celsius) + ")") == std::string::npos) {
        EXPECT_TRUE(UnitFigureMatches(First(po), input, count)) << "Po = " << po;
      }
    }
  }
  // Connections: what the window and the data sheet show, and their count
  // against the drawing sheet's remark.
  if (kind == TKind::LiquidCooler || kind == TKind::AirCooler || kind == TKind::FreeConvectionCooler) {
    const std::string w = u.Window_("LYhde"), d = u.Data_("LYhde"), g = u.Drawing_("LYhde");
    EXPECT_EQ(w, d) << "window and data sheet";
    EXPECT_EQ(g, d) << "drawing and data sheet";
  } else {
    EXPECT_EQ(u.Window_("LYhde_in"), u.Data_("LYhde_in"));
    EXPECT_EQ(u.Window_("LYhde_out"), u.Data_("LYhde_out"));
  }
  EXPECT_EQ(u.DataShows("LHuom_YhdeLkm"), u.DrawingShows("LHuom_YhdeLkm")) << "the connection count remark";
  if (u.DataShows("LHuom_YhdeLkm")) {
    EXPECT_EQ(Numbers(u.Data_("LHuom_YhdeLkm")), Numbers(u.Drawing_("LHuom_YhdeLkm")));
    if (kind == TKind::LiquidCooler) { EXPECT_EQ(First(u.Data_("LYhde")), First(u.Data_("LHuom_YhdeLkm"))); }
  }
  // Weight, inner volume, packing volume.
  EXPECT_EQ(u.Window_("LPaino"), u.Data_("LPaino")) << "weight";
  EXPECT_EQ(First(u.Drawing_("LPaino")), First(u.Data_("LPaino"))) << "weight";
  EXPECT_EQ(First(u.Window_("LSisaTilavuus")), First(u.Data_("LSisatilavuus"))) << "inner volume";
  EXPECT_EQ(First(u.Drawing_("LSisatilavuus")), First(u.Data_("LSisatilavuus"))) << "inner volume";
  EXPECT_EQ(First(u.Window_("LPakkausTilavuus")), First(u.Data_("LPakkausTilavuus"))) << "packing volume";
  EXPECT_EQ(First(u.Drawing_("LPakkausTilavuus")), First(u.Data_("LPakkausTilavuus"))) << "packing volume";
  // Sound.
  if (fans) { EXPECT_EQ(First(u.Window_("LAanitaso")), First(u.Data_("LAanitaso"))) << "sound"; }
}

using TWalkParam = std::tuple<TLanguage, TKindInfo>;
}  // namespace
namespace walk {
// Names the kind in a failing test's line.
inline void PrintTo(const TKindInfo& kind, std::ostream* os) { *os << kind.Name; }
}  // namespace walk
namespace {

class CatalogueWalk : public ::testing::TestWithParam<TWalkParam> {
 protected:
  void SetUp() override {
    locale_ = std::make_unique<kdtest::CLibraryLocale>(std::get<0>(GetParam()).Locale);
    UseLanguage(std::get<0>(GetParam()));
  }
  void TearDown() override {
    LeaveLanguage();
    locale_.reset();
  }
  std::unique_ptr<kdtest::CLibraryLocale> locale_;
};

TEST_P(CatalogueWalk, EveryUnitShowsEachQuantityAlikeInItsWindowAndOnItsSheets) {
  const TKindInfo& kind = std::get<1>(GetParam());
  std::set<TUnitKey> walked;
  for (const TWalkDuty& duty : DutiesOf(kind.Kind)) {
  const std::unique_ptr<TWalkRun> run = RunKind(kind.Kind, duty);
  EXPECT_TRUE(run->Host.Errors.empty()) << run->Host.Errors.front();
  for (int32_t i = 0; i < run->List().Count(); ++i) {
    TResultRec1 rec;
    rec.InputRec = run->In;
    rec.DefRec = run->Def;
    run->List().Get(i, rec.ValintaRec);
    TValintaRec& v = rec.ValintaRec;
    if (!walked.insert({v.TuoteSarja, v.DBLohkoNdx, v.DBPuhID, v.DBRpmNdx, v.DBSVerkko}).second) continue;
    rec.TyyppiNimi1 = FullTypeCode(rec.InputRec, v);
    rec.TyyppiNimi2 = AltFullTypeCode(rec.InputRec, v);
    TOrbisDBMitat1 mitat1;
    TOrbisDBMitat2 mitat2;
    if (mitat1.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja) == 0) v.Mitat1 = &mitat1;
    if (mitat2.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja, v.DBLJako) == 0) v.Mitat2 = &mitat2;
    SCOPED_TRACE(rec.TyyppiNimi1);
    CheckUnit(kind.Kind, rec, ViewsOf(kind.Kind, rec));
    v.Mitat1 = nullptr;
    v.Mitat2 = nullptr;
    if (HasFailure() && !std::getenv("KD_WALK_ALL")) return;  // one unit's faults tell the story
  }
  }
  EXPECT_FALSE(walked.empty());
  // The products of the kind's series with a fan record that none of the
  // selections listed (a unit the engines reject at every duty above), for
  // the one who widens the duties.
  if (std::getenv("KD_WALK_ALL")) {
    TDefRec def;
    TInputRec in;
    if (kind.Kind == TKind::LiquidCooler || kind.Kind == TKind::AirCooler || kind.Kind == TKind::FreeConvectionCooler)
      SetDefaultDefRec(kind.Kind == TKind::LiquidCooler ? 0 : kind.Kind == TKind::AirCooler ? 1 : 2, def);
    else
      evsel::SetDefaults(kind.Kind == TKind::Condenser ? 0 : kind.Kind == TKind::Evaporator ? 1 : 2, in, def);
    std::set<std::tuple<int32_t, int32_t, int32_t>> seen;
    for (const TUnitKey& k : walked) seen.insert({k.Series, k.Block, k.Speed});
    for (int32_t series = 0; series <= 61; ++series) {
      TOrbisDB2 db;
      if (!def.SallitutSarjatSet.Has(series) || db.Load(series, 2) != 0) continue;
      for (bool lo = db.FirstLO(); lo; lo = db.NextLO())
        for (bool pu = db.FirstPU(); pu; pu = db.NextPU())
          if (!seen.count({series, db.LO.A1200, db.PU.A1113}))
            std::printf("  not listed: series %d, product %s, fan record %d\n", series, db.LO.A1601.c_str(),
                        db.PU.A1113);
    }
  }
  std::printf("%s %s: %zu units walked\n", std::get<0>(GetParam()).Name, kind.Name, walked.size());
  if (std::getenv("KD_WALK_ALL")) {
    std::map<int32_t, int32_t> perSeries;
    for (const TUnitKey& k : walked) ++perSeries[k.Series];
    for (const auto& [series, n] : perSeries) std::printf("  series %d: %d\n", series, n);
  }
}

// What one thing is called where the windows, dialogs and sheets name it:
// the same word in each language (a caption's ":" and an accelerator's "&"
// aside).
class OneName : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override { UseLanguage(GetParam()); }
  void TearDown() override { LeaveLanguage(); }
  static std::string Word(int32_t number) {
    std::string text = LangText(number);
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    return text;
  }
};

TEST_P(OneName, EachThingHasOneNameOnTheWindowsDialogsAndSheets) {
  struct TThing {
    const char* What;
    std::vector<int32_t> Texts;
  };
  const TThing things[] = {
      // The result window's row, the data sheet's and the drawing sheet's.
      {"packing volume", {70510, 70660, 71592}},
      {"inner volume", {70689, 71598}},
      // The result window's button, the print dialog's page, the viewer's
      // caption, the drawing database's window.
      {"dimension drawing", {70464, 71575, 72702, 71545}},
  };
  for (const TThing& t : things) {
    for (int32_t number : t.Texts) EXPECT_EQ(Word(number), Word(t.Texts.front())) << t.What << ", text " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, OneName, ::testing::ValuesIn(kLanguages), LanguageName);

std::string WalkName(const ::testing::TestParamInfo<TWalkParam>& info) {
  return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndKinds, CatalogueWalk,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kKinds)), WalkName);

}  // namespace
