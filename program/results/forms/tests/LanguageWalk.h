#pragma once
// What the walks over every sheet and every window share: the program's
// four languages, the six product kinds, and a selection of each kind over
// the sample catalogue in the current language with its first alternative
// as the selection window hands it on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <QApplication>
#include <QWidget>

#include "../../tests/OnePhaseRecords.h"
#include "../../tests/TwoPhaseRecords.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "PACResF1.h"
#include "PCoResF1.h"
#include "PEvRes1.h"
#include "PLCResF1.h"
#include "PEnergy1.h"
#include "POrbisDBDrawing.h"
#include "POrbisDBMitat.h"
#include "PSettings.h"
#include "PTypeCode.h"
#include "PACResF1.h"
#include "PCoResF1.h"
#include "PEvRes1.h"
#include "PLCResF1.h"
#include "PUIGlob.h"
#include "RunCost.h"
#include "platform/Locale.h"

namespace walk {

struct TLanguage {
  const char* Name;
  const char* Param;  // the program's first parameter
  char Decimal;
  const char* Locale;  // the locale its users run the program under
};
// Names the language in a failing test's line.
inline void PrintTo(const TLanguage& language, std::ostream* os) { *os << language.Name; }
const TLanguage kLanguages[] = {
    {"English", "", '.', "C"},
    {"Finnish", "/Finnish", ',', "fi_FI.UTF-8"},
    {"Swedish", "/Swedish", ',', "sv_SE.UTF-8"},
    {"Russian", "/Russian", ',', "ru_RU.UTF-8"}};

enum class TKind { LiquidCooler, AirCooler, FreeConvectionCooler, Evaporator, Condenser, FreeConvectionDX };
struct TKindInfo {
  TKind Kind;
  const char* Name;
  bool Fans;      // a unit with fans: air throw and running cost
  bool Throw;     // its result window draws the air throw
};
const TKindInfo kKinds[] = {{TKind::LiquidCooler, "LiquidCooler", true, false},
                            {TKind::AirCooler, "AirCooler", true, true},
                            {TKind::FreeConvectionCooler, "FreeConvectionCooler", false, false},
                            {TKind::Evaporator, "Evaporator", true, true},
                            {TKind::Condenser, "Condenser", true, false},
                            {TKind::FreeConvectionDX, "FreeConvectionDX", false, false}};

// A selection run in the current language (the type codes are the
// language's) and its first alternative as the selection window hands it
// on: prices, running cost and sound on print, with a reference.
struct TSelection {
  seltest::TQuietHost Host;
  std::unique_ptr<TLCACValinta> OnePhase;
  std::unique_ptr<T2fDB2Valinta> TwoPhase;
  TResultRec1 Rec;  // borrows the engine list's objects and the dimensions
  TOrbisDBMitat1 Mitat1;
  TOrbisDBMitat2 Mitat2;
  const TValintaList* List() const { return OnePhase ? &OnePhase->List() : &TwoPhase->List(); }
};

// adjust, when given, changes the input and definition records before the
// run (the choices of the construction and accessory dialogs).
inline std::unique_ptr<TSelection> Select(TKind kind,
                                          const std::function<void(TInputRec&, TDefRec&)>& adjust = {}) {
  auto s = std::make_unique<TSelection>();
  TInputRec& in = s->Rec.InputRec;
  TDefRec& def = s->Rec.DefRec;
  int32_t mode = 0, series = 0;
  const bool onePhase = kind == TKind::LiquidCooler || kind == TKind::AirCooler || kind == TKind::FreeConvectionCooler;
  if (onePhase) {
    onephase::Duty(kind == TKind::LiquidCooler ? onephase::TKind::DryCooler
                   : kind == TKind::AirCooler  ? onephase::TKind::AirCooler
                                               : onephase::TKind::FreeConvection,
                   in, def, mode, series);
  } else {
    twophase::Duty(kind == TKind::Evaporator  ? twophase::TKind::Evaporator
                   : kind == TKind::Condenser ? twophase::TKind::Condenser
                                              : twophase::TKind::FreeConvection,
                   in, def, mode, series);
  }
  if (kind != TKind::FreeConvectionCooler && kind != TKind::FreeConvectionDX) {
    in.AaniTarkastelu = true;
    in.Max_Lp = 70;
    in.Lp_HavaintoPisteX = 10;
  }
  def.Optiot.Or_ht = 1;
  def.Optiot.Or_hn = 1;
  def.Optiot.Or_LCCt = kind != TKind::FreeConvectionCooler && kind != TKind::FreeConvectionDX;
  // The running-cost parameters the selection window starts from: the
  // low-use ones for liquid coolers and condensers, the high-use ones for
  // air coolers and evaporators.
  in.Energia = kind == TKind::LiquidCooler || kind == TKind::Condenser ? DefEnergyLowUse : DefEnergyHighUse;
  def.Optiot.Or_val = "EUR";
  def.Optiot.Or_k = 1;  // list prices in euros
  if (adjust) adjust(in, def);
  if (onePhase) {
    s->OnePhase = CreateOnePhaseEngine(&s->Host, mode, 1);
    s->OnePhase->SetInput(TSarjaSet{series}, in, 0, def);
    s->OnePhase->Execute();
  } else {
    s->TwoPhase = CreateTwoPhaseEngine(&s->Host, mode);
    s->TwoPhase->SetInput(TSarjaSet{series}, in, 0, def);
    s->TwoPhase->Execute();
  }
  EXPECT_TRUE(s->Host.Errors.empty()) << s->Host.Errors.front();
  EXPECT_GT(s->List()->Count(), 0);
  if (s->List()->Count() > 0) {
    s->List()->Get(0, s->Rec.ValintaRec);
    s->Rec.TyyppiNimi1 = FullTypeCode(in, s->Rec.ValintaRec);
    s->Rec.TyyppiNimi2 = AltFullTypeCode(in, s->Rec.ValintaRec);
    s->Rec.Viite = "Cold room 12 / Line 3";
    // The unit's dimension lists, as its result window reads them.
    TValintaRec& v = s->Rec.ValintaRec;
    if (s->Mitat1.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja) == 0) v.Mitat1 = &s->Mitat1;
    if (s->Mitat2.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja, v.DBLJako) == 0) v.Mitat2 = &s->Mitat2;
  }
  return s;
}

// Binds the texts of the language, its decimal separator and the sample
// catalogue, as the program does at start in that language.
inline void UseLanguage(const TLanguage& language) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0);
  InitTextBinding(std::make_unique<TGlossaTextSource>(), language.Param);
  LoadLanguageTexts();
  LoadTypeCodeTemplates();
  ProgramPaths(kdtest::ProgramDir() + "/kaldora");
  platform::SetDecimalSeparator(language.Decimal);
  SetRunCostCurrency("EUR");
  SetProductDBFolder(kdtest::ProgramDir());
}

inline void LeaveLanguage() {
  SetProductDBFolder("");
  platform::SetDecimalSeparator('.');
  ReleaseTextBinding();
}

inline std::string LanguageName(const ::testing::TestParamInfo<TLanguage>& info) { return info.param.Name; }

// Opens the result window of the kind on the record, owned by owner (may
// be none), as the selection and rating windows open them.
inline TOnePhaseResultWindow* OpenResultWindow(TKind kind, QWidget* owner, const TResultRec1& rec) {
  switch (kind) {
    case TKind::LiquidCooler: return ShowLJTulokset(owner, rec);
    case TKind::AirCooler:
    case TKind::FreeConvectionCooler: return ShowACTulokset(owner, rec);
    case TKind::Evaporator:
    case TKind::FreeConvectionDX: return ShowEvTulokset(owner, rec);
    case TKind::Condenser: return ShowCondTulokset(owner, rec);
  }
  return nullptr;
}

// The result window of the kind on the record, shown, owned by none.
inline TOnePhaseResultWindow* OpenResultWindow(TKind kind, const TResultRec1& rec) {
  return OpenResultWindow(kind, nullptr, rec);
}

// A test of windows in one of the languages: the language bound before it;
// after it every window closed, the drawing database it opened closed and
// the language left.
class TLanguageWindowsTest : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override { UseLanguage(GetParam()); }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::processEvents();
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    LeaveLanguage();
  }
  bool Russian() const { return std::string(GetParam().Name) == "Russian"; }
};

}  // namespace walk
