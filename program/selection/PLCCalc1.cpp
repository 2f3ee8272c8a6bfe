// The selection engine base and the one-phase walk (see PLCCalc1.h).
#include "PLCCalc1.h"

#include <algorithm>
#include <cmath>

#include "PAineOm.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PHTGlob.h"
#include "PProc.h"
#include "PPuhGlob.h"
#include "PRefrP.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PYhde1.h"

// ---------------------------------------------------------------------------
// Tables.

const std::array<double, ElementTypeCount> InnerTubeDiameters = {
    0.01672, 0.01575, 0.01628, 0.00934, 0.00933, 0.00933, 0.00933, 0.00933, 0.00933, 0.00933, 0.01272, 0.01272,
    0.01272, 0.01272, 0.01272, 0.01272, 0.01272, 0.01272, 0.01272, 0.018,   0.022,   0.021,   0.01272};

// Indexed by the block's element code, giving the element type that indexes InnerTubeDiameters and
// FlowAreas. The two numberings differ: code 4 is type 11, with a 12.72 mm bore, while code 11 is
// type 4. Every type occurs exactly once.
const std::array<uint8_t, ElementTypeCount> ElementOfBlockCode = {0, 1, 2, 3, 11, 13, 15, 17, 19, 20, 21, 4,
                                                                  5, 6, 7, 8, 9,  12, 14, 16, 18, 22, 10};

// Indexes outside 0 to 6 have no entry, so callers test the range first: FanOffered then uses -1,
// which matches no request, and SetUpCandidate uses 0.
const std::array<uint8_t, 7> NetworkOfFanIndex = {0, 1, 2, 3, 4, 5, 6};

// The range is tested before the cast, since a negative code would become a huge index.
uint8_t ElementTypeOfBlock(int32_t code) {
  if (code < 0 || code >= ElementTypeCount) {
    throw EInternalError("KD - Internal error: element code " + std::to_string(code) +
                         " of a block in T1fDB2Valinta.Execute in module PLCCalc1");
  }
  return ElementOfBlockCode[static_cast<size_t>(code)];
}

namespace {

struct TStandardPitches {
  std::initializer_list<int32_t> Series;
  std::initializer_list<int32_t> Codes;
};

// Each row gives several series the same standard fin codes. A series belongs in one row only,
// because IsStandardFinPitch stops at the first row that names it.
const TStandardPitches kStandardPitches[] = {
    {{1}, {7, 10}},
    {{3, 4, 7, 8, 19, 20, 23, 24}, {10}},
    {{5}, {7, 10}},
    {{9, 14}, {25, 55}},
    {{10, 15, 28, 29, 30, 31, 32, 33, 34, 35, 50, 51}, {35, 65, 105}},
    {{11, 16, 26, 27}, {35}},
    {{12, 17, 48, 49}, {25, 55, 105}},
    {{18, 22, 38, 39, 41, 46, 47, 57, 60, 61}, {7}},
    {{21, 25}, {16}},
    {{36, 37, 54, 55}, {65, 85, 105, 135}},
    {{40, 56}, {7, 8}},
    {{42, 43}, {65}},
    {{44, 45}, {30, 45, 65, 85, 105, 135}},
    {{52, 53}, {8}},
    {{58, 59}, {60}},
};

bool Contains(std::initializer_list<int32_t> list, int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Only the first character counts, and an empty status is not A. The walk drops other statuses
// when it prunes, unless BTuotteetOK admits them.
bool IsA(const std::string& status) { return !status.empty() && status[0] == 'A'; }

// The one engine whose walk runs, program-wide.
const TDB2Valinta* gRunning = nullptr;

// The program-wide keys of the sound sources last set up.
int32_t gLastFanSoundKey = -1;
// These keys are shared by all engines, while each engine has its own sources. SoundKeyMemory
// therefore has to be false after new sources are made, or a matching key left by another engine
// would skip their positioning.
int32_t gLastUnitSoundKey = -1;

}  // namespace

// The destructor clears the marker whoever set it, so a guard may be made only after gRunning was
// found null. Being a scope object, it also clears the marker when an exception leaves the run.
TRunGuard::TRunGuard(const TDB2Valinta* engine) { gRunning = engine; }
TRunGuard::~TRunGuard() { gRunning = nullptr; }

// A series without a row has no standard pitch. For series 3 code 10 is standard and code 7 is
// not.
bool IsStandardFinPitch(int32_t series, int32_t finCode) {
  if (finCode < 0 || finCode > 159) return false;
  for (const TStandardPitches& row : kStandardPitches) {
    if (Contains(row.Series, series)) return Contains(row.Codes, finCode);
  }
  return false;
}

// ---------------------------------------------------------------------------
// TDB2Valinta

TDB2Valinta::TDB2Valinta(TSelectionHost* owner, uint8_t mode)
    : Owner(owner), Mode(mode), FOwnedList(std::make_unique<TValintaList>()), FList(FOwnedList.get()) {}

TDB2Valinta::~TDB2Valinta() = default;

bool TDB2Valinta::SelectionRunning() { return gRunning != nullptr; }

// The caller becomes the owner, but FList still points at the same list, so the engine can use it
// only while the caller keeps it alive. A second call returns null.
std::unique_ptr<TValintaList> TDB2Valinta::TakeList() { return std::move(FOwnedList); }

// The engine works on its own records. Prepare, Execute and the sound set-up adjust them, for
// example by narrowing a temperature tolerance or switching off an option, without changing the
// caller's.
void TDB2Valinta::SetInput(const TSarjaSet& series, const TInputRec& input, uint8_t noticeLevel,
                           const TDefRec& def) {
  SarjaSet = series;
  InputRec = input;
  NoticeLevel = noticeLevel;
  DefRec = def;
  if (LCC) {
    LCC->SetInput(InputRec.Energia);
  } else {
    LCC = std::make_unique<TLCC_Energy>(InputRec.Energia);
  }
}

// Once handlers are set the owner gets no more progress notices, even for a handler left empty.
// Errors and the continue question still go to the owner.
void TDB2Valinta::SetCallbacks(TProgressHandlers handlers) {
  FHandlers = std::move(handlers);
  FHandlersSet = true;
}

void TDB2Valinta::NotifyStart() {
  if (FHandlersSet) {
    if (FHandlers.Start) FHandlers.Start(0, 0);
  } else if (Owner) {
    Owner->Started();
  }
}

TSeriesNotice TDB2Valinta::SeriesNotice() const {
  TSeriesNotice n;
  n.Code = SeriesCodes[FCurrSarja];
  if (DB) {
    n.Blocks = DB->Count(TOrbisDB2::cLO);
    n.Estimate = DB->Estimate();
    n.FinVariants = DB->Count(TOrbisDB2::cIV);
    n.Fans = DB->Count(TOrbisDB2::cPU);
    n.Circuitings = DB->Count(TOrbisDB2::cP1);
  }
  return n;
}

// The newest record is the last one only while the list is unsorted, which holds during a walk
// because Execute sorts after the last series.
std::string TDB2Valinta::LastDesignation() const {
  if (FList->Count() == 0) return {};
  TValintaRec last;
  FList->Get(FList->Count() - 1, last);
  return last.TyyppiStr.Str();
}

// Reads the block, circuiting, fan and fin records the database stands on, so it must run before
// the walk moves to the next one. A FinCode beyond the text table gives an empty fin text.
void TDB2Valinta::StoreDesignations(TValintaRec& rec, const std::string& mark) const {
  const TOrbisDB2& db = *DB;
  TTypeCodeRec code;
  code.Series = FCurrSarja;
  code.BTuote = rec.BTuote;
  code.BlockText = db.LO.A1601;
  code.AltBlockText = db.LO.A1602;
  code.Mark = mark;
  code.FanCount = db.PU.A1116;
  code.VariantText = db.IV.A1609;
  code.AltVariantText = db.IV.A1610;
  code.FinText = FinCode < FinPitchCodeCount ? FinPitchTextsShort[FinCode] : std::string();
  code.FanCode = db.PU.A1607;
  code.AltFanCode = db.PU.A1608;
  rec.TyyppiStr = ShortTypeCode(code);
  rec.TyyppiStr2 = AltShortTypeCode(code);
  rec.PuhKoodi = db.PU.A1607;
  rec.PuhKoodi2 = db.PU.A1608;
  rec.LohkoStr = db.LO.A1601;
  rec.LohkoStr2 = db.LO.A1602;
  rec.VarianttiKoodi = db.IV.A1609;
  rec.VarianttiKoodi2 = db.IV.A1610;
}

void TDB2Valinta::NotifySeries() {
  if (FHandlersSet) {
    if (FHandlers.Series) FHandlers.Series(SeriesNotice());
  } else if (Owner) {
    Owner->SeriesStarted(SeriesNotice());
  }
}

void TDB2Valinta::NotifyAccepted() {
  if (FHandlersSet) {
    if (FHandlers.Accepted) FHandlers.Accepted(FList->Count(), LastDesignation());
  } else if (Owner) {
    Owner->Accepted(FList->Count(), LastDesignation());
  }
}

// Shared by the four counted notices. The answer replaces the value of Cancel, and with neither a
// handler nor an owner Cancel keeps its value.
void TDB2Valinta::AskCancel(const std::function<bool(int32_t)>& handler, bool (TSelectionHost::*host)(int32_t),
                            int32_t n) {
  if (FHandlersSet) {
    if (handler) Cancel = handler(n);
  } else if (Owner) {
    Cancel = (Owner->*host)(n);
  }
}

void TDB2Valinta::NotifyBlock() { AskCancel(FHandlers.Block, &TSelectionHost::Block, BlockCount); }
void TDB2Valinta::NotifyCircuit() { AskCancel(FHandlers.Circuit, &TSelectionHost::Circuit, CircuitCount); }
void TDB2Valinta::NotifyFan() { AskCancel(FHandlers.Fan, &TSelectionHost::Fan, FanCount); }
void TDB2Valinta::NotifyFin() { AskCancel(FHandlers.Fin, &TSelectionHost::Fin, FinCount); }

void TDB2Valinta::NotifyEnd() {
  if (FHandlersSet) {
    if (FHandlers.End) FHandlers.End(0, 0);
  } else if (Owner) {
    Owner->Ended();
  }
}

void TDB2Valinta::Yield() {
  if (Owner) {
    Owner->Yield();
  } else {
    DoProcessMessages();
  }
}

// The general error is tested before the plain exception because it has its own display. Silent
// errors, and all errors without an owner, show nothing.
void TDB2Valinta::ShowError(const std::exception& e) {
  if (!Owner || dynamic_cast<const EKDSilentError*>(&e)) return;
  if (const auto* general = dynamic_cast<const EKDGeneralError*>(&e)) {
    Owner->ShowGeneralError(*general);
  } else {
    Owner->ShowException(e);
  }
}

void TDB2Valinta::RaiseSeriesNotRead(int16_t code, const std::string& file) {
  // The progress window shows the series the message is about.
  if (NoticeLevel > 0) NotifySeries();
  // Only the damaged code has its own error; every other failure to load is reported as a series
  // that could not be opened.
  throw EKDGeneralError(code == ProductDBDamaged ? ErrSeriesDamaged : ErrSeriesNotOpened,
                        SeriesCodes[FCurrSarja] + ": " + file);
}

std::vector<int32_t> TDB2Valinta::RunSeries() const {
  std::vector<int32_t> series;
  for (int32_t s = 0; s < SeriesCount; ++s)
    if (SarjaSet.Has(s)) series.push_back(s);
  return series;
}

void TDB2Valinta::CheckDatabaseBeforeRun(const std::vector<int32_t>& refrigerantSeries) const {
  if (!SarjaSet.Empty()) CheckProductDatabase(RunSeries(), refrigerantSeries);
}

// Without an owner nobody can answer, so the run is cancelled.
void TDB2Valinta::AskToContinue() {
  if (!Owner || !Owner->AskContinue()) Cancel = true;
}

// The question makes sense only when a later series is selected. With series 3 and 7 chosen, an
// error in 3 asks and an error in 7 does not.
void TDB2Valinta::AskToContinueAfterSeries() {
  for (int32_t s = FCurrSarja + 1; s < SeriesCount; ++s) {
    if (SarjaSet.Has(s)) {
      AskToContinue();
      return;
    }
  }
}

// The database must already be loaded, because the sound set-up makes the fan coordinate table
// from it. The accessory list is made first, since BlockTakesAccessories uses it without a null
// test.
void TDB2Valinta::StartSeriesWalk(bool seriesSound) {
  if (AccessoriesRequired) EnsureAccessoryList();
  if (seriesSound) {
    AlustaLauhdutinAaniLaskenta();
  } else {
    ResetSound();
  }
  if (NoticeLevel > 0) NotifySeries();
  Yield();
  BlockCount = 0;
}

// Everything here belongs to one series. The accessory list is built for FCurrSarja and
// EnsureAccessoryList keeps an existing one, so it must not survive into the next series.
void TDB2Valinta::EndSeries() {
  if (DB) DB->ReleaseAll();
  DB.reset();
  LisaVarusteet.reset();
  Sound.reset();
  FanCoords.reset();
}

void TDB2Valinta::SetSeriesOptions() {
  const TRakenneRec& r = InputRec.Rakenne;
  RakenneOptions = r.VesiSuuttimet || r.LohkoSulatus || r.AllasSulatus || r.KiinnitysTapa || r.LiitosTapa ||
                   r.LisaVaruste1 || r.LisaVaruste2;
  // Defrost and mounting choices are binding only with ObligatoryDefrost; the others always are. A
  // block defrost asked without that flag sets RakenneOptions but not AccessoriesRequired, so a
  // series without accessories is still walked.
  AccessoriesRequired = (DefRec.ObligatoryDefrost && (r.LohkoSulatus || r.AllasSulatus || r.KiinnitysTapa)) ||
                        r.VesiSuuttimet || r.LiitosTapa || r.LisaVaruste1 || r.LisaVaruste2;
}

bool TDB2Valinta::FanOffered() const {
  const TOrbisDB2& db = *DB;
  const uint8_t requested = InputRec.PuhRec.Sahkoverkko;
  const int32_t index = db.PU.A1114;
  const int32_t network = index >= 0 && index < 7 ? NetworkOfFanIndex[static_cast<size_t>(index)] : -1;
  // For request 0 the second character of the fan's status must be '0', so "A0" fits. Any other
  // request must equal the fan's network, which an index out of range can never do.
  const bool networkMatch = (requested == 0 && db.PU.A1603.size() >= 2 && db.PU.A1603[1] == '0') ||
                            (requested != 0 && network == requested);
  return networkMatch && (DefRec.BTuotteetOK || IsA(db.PU.A1603));
}

TVa4Choices TDB2Valinta::AccessoryChoices() const {
  const TRakenneRec& r = InputRec.Rakenne;
  TVa4Choices c;
  c.Type1 = r.VesiSuuttimet;
  c.Group = r.LohkoSulatus;
  c.Type61 = r.AllasSulatus;
  c.Type80 = r.KiinnitysTapa;
  c.Sel200 = r.LiitosTapa;
  c.Sel300 = r.LisaVaruste1;
  c.Bits = r.LisaVaruste2;
  return c;
}

char TDB2Valinta::NetworkChar() const {
  const uint8_t network = InputRec.PuhRec.Sahkoverkko;
  // A network becomes its digit, 3 giving '3'; 0 becomes the null character. This holds for
  // single-digit networks.
  return network == 0 ? '\0' : static_cast<char>('0' + network);
}

void TDB2Valinta::EnsureAccessoryList() {
  if (!LisaVarusteet) {
    LisaVarusteet = std::make_unique<TOrbisDBLisaVar4List>(InputRec.Prosessi, InputRec.Neste.Aine, FCurrSarja, 'A');
  }
}

// Sets up the sound calculation of one series: observation point, correction types by series,
// sources and fan coordinates. The nominal point is fixed at (10, 0, 0) and overwrites the point
// in InputRec.
void TDB2Valinta::AlustaLauhdutinAaniLaskenta() {
  SoundKeyMemory = false;
  if (InputRec.Lp_NimellisPiste) {
    InputRec.Lp_HavaintoPisteX = 10;
    InputRec.Lp_HavaintoPisteY = 0;
    InputRec.Lp_HavaintoPisteZ = 0;
  }
  Distance = std::sqrt(InputRec.Lp_HavaintoPisteX * InputRec.Lp_HavaintoPisteX +
                       InputRec.Lp_HavaintoPisteY * InputRec.Lp_HavaintoPisteY +
                       InputRec.Lp_HavaintoPisteZ * InputRec.Lp_HavaintoPisteZ);
  static const std::initializer_list<int32_t> kCorr10 = {1, 5, 40, 41, 46, 47, 56, 57};
  static const std::initializer_list<int32_t> kCorr34 = {3, 4, 7, 8, 52, 53};
  static const std::initializer_list<int32_t> kCorr20 = {18, 19, 20, 21, 22, 23, 24, 25, 38, 39, 60, 61};
  if (Contains(kCorr10, FCurrSarja)) {
    InputRec.AlfaCorrType = 1;
    InputRec.BetaCorrType = 0;
  } else if (Contains(kCorr34, FCurrSarja)) {
    InputRec.AlfaCorrType = 3;
    InputRec.BetaCorrType = 4;
  } else if (Contains(kCorr20, FCurrSarja)) {
    InputRec.AlfaCorrType = 2;
    InputRec.BetaCorrType = 0;
  } else {
    // A series in none of the three lists has no correction types. During a walk WalkSeries
    // catches this error, shows it and goes on to the question about the next series.
    throw EInternalError(
        "KD - Internal Error: invalid \"FCurrSarja\" in TDB2Valinta.AlustaLauhdutinAaniLaskenta in module "
        "PLCCalc1.");
  }
  InputRec.DistCorrType = 1;
  TOctaveBands add{}, att{};
  for (size_t i = 0; i < 8; ++i) {
    add[i] = static_cast<float>(InputRec.LpAddSources[i]);
    att[i] = static_cast<float>(InputRec.LpAttenuations[i]);
  }
  Sound.reset();
  // The group gets the engine's Spectrum buffer, so CalcFanSound and CalcUnitSound refill that
  // buffer before they call Calculate.
  Sound = TSoundSourceGroup::CreateCorr(Spectrum.data(), false, InputRec.UseAddData, add.data(), att.data(),
                                        InputRec.LpAAddSources, InputRec.LpAAttenuations, InputRec.AlfaCorrType,
                                        InputRec.BetaCorrType, InputRec.DistCorrType);
  Sound->SetPositionAndOffset({InputRec.Lp_HavaintoPisteX, InputRec.Lp_HavaintoPisteY, InputRec.Lp_HavaintoPisteZ},
                              {0, 0, 0});
  FanCoords = DB ? std::make_unique<TOrbisDBFanCoordMemTable>(*DB) : nullptr;
  SoundSetUp = true;
}

// The neutral set-up: one point at (10, 0, 0), no added sources or attenuations. It overwrites the
// sound fields of InputRec but not Distance, which keeps the value Execute took from the input.
void TDB2Valinta::ResetSound() {
  SoundKeyMemory = false;
  InputRec.Lp_HavaintoPisteX = 10;
  InputRec.Lp_HavaintoPisteY = 0;
  InputRec.Lp_HavaintoPisteZ = 0;
  InputRec.AlfaCorrType = 1;
  InputRec.BetaCorrType = 0;
  InputRec.DistCorrType = 1;
  InputRec.UseAddData = false;
  InputRec.LpAddSources.fill(0);
  InputRec.LpAttenuations.fill(0);
  InputRec.LpAAddSources = 0;
  InputRec.LpAAttenuations = 0;
  const TOctaveBands zero{};
  Sound.reset();
  Sound = TSoundSourceGroup::CreateCorr(Spectrum.data(), false, false, zero.data(), zero.data(), 0, 0, 1, 0, 1);
  Sound->SetPositionAndOffset({10, 0, 0}, {0, 0, 0});
  FanCoords.reset();
  SoundSetUp = false;
}

namespace {

// Gives the group n sources on the shared spectrum, each offset to the
// observation point, and makes the first n active.
void GrowSources(TSoundSourceGroup& group, const float* spectrum, int32_t n, const TSoundVector& observation) {
  // The group only grows. A smaller n later just lowers the active count, and the spare sources
  // are used again when n rises.
  while (group.ListCount() < n) {
    auto source = std::make_unique<TSoundSource>(spectrum, false);
    source->SetOffset(observation);
    group.Add(std::move(source));
  }
  group.SetCount(n);
}

}  // namespace

void TDB2Valinta::CalcFanSound() {
  if (!Process || !Process->HasFan || !Process->Fan()) {
    Spectrum.fill(0);
    // Without a fan there is nothing to calculate, so the catalogue level stands in at the nominal
    // point. At any other point the level is 0.
    Lp = InputRec.Lp_NimellisPiste && DB ? DB->IV.A1306 : 0;
    return;
  }
  if (!Sound) ResetSound();
  Process->Fan()->GetSoundSpectrum(Spectrum.data());
  const int32_t key = DB ? DB->LO.A1201 : 0;
  // Positions depend on the coordinate key and not on the fan's spectrum, so they are set again
  // only for a new key or after a new set-up. The level itself is calculated on every call.
  if (key != gLastFanSoundKey || !SoundKeyMemory) {
    gLastFanSoundKey = key;
    SoundKeyMemory = true;
    const TSoundVector observation{InputRec.Lp_HavaintoPisteX, InputRec.Lp_HavaintoPisteY,
                                   InputRec.Lp_HavaintoPisteZ};
    const int32_t n = FanCoords ? FanCoords->PointCount(key) : 0;
    GrowSources(*Sound, Spectrum.data(), n, observation);
    for (int32_t i = 1; i <= n; ++i) {
      double x = 0, y = 0, z = 0;
      FanCoords->GetPoint(key, i, x, y, z);
      // Coordinate points count from 1 and sources from 0.
      Sound->Source(i - 1).SetPositionAndOffset({x, y, z}, observation);
    }
  }
  Sound->Calculate();
  Lp = Sound->LpATotal;
}

void TDB2Valinta::CalcUnitSound() {
  if (!Sound) ResetSound();
  const bool hasFan = Process && Process->HasFan && Process->Fan();
  if (hasFan) {
    Process->Fan()->GetSoundSpectrum(Spectrum.data());
  } else {
    Spectrum.fill(0);
  }
  const int32_t key = DB ? DB->LO.A1201 : 0;
  if (key != gLastUnitSoundKey || !SoundKeyMemory) {
    gLastUnitSoundKey = key;
    SoundKeyMemory = true;
    const TSoundVector observation{InputRec.Lp_HavaintoPisteX, InputRec.Lp_HavaintoPisteY,
                                   InputRec.Lp_HavaintoPisteZ};
    const int32_t n = Process ? Process->FanCount : 0;
    GrowSources(*Sound, Spectrum.data(), n, observation);
    // All fans sit at the origin here, unlike in CalcFanSound, so every one of them is equally far
    // from the observation point.
    for (int32_t i = 0; i < n; ++i) Sound->Source(i).SetPositionAndOffset({0, 0, 0}, observation);
  }
  Sound->Calculate();
  Lp = Sound->LpATotal;
}

bool TDB2Valinta::AccessoriesOK() {
  const bool ok = HasAccessoriesAskedFor();
  // The flag is only ever raised here, and Execute clears it at the start, so after a run it tells
  // that accessories ruled something out.
  if (!ok) AccessoriesExcluded = true;
  return ok;
}

bool TDB2Valinta::BlockTakesAccessories() {
  if (!AccessoriesRequired) return true;
  // Reads the accessories once per block, before any circuiting is rated, so a block that cannot
  // take them costs no rating.
  if (LisaVarusteet->ReadAllData(DB.get(), FCurrSarja, DB->LO.A1200, -1, AccessoryChoices(), NetworkChar()))
    return true;
  AccessoriesExcluded = true;
  return false;
}

bool TDB2Valinta::SeriesLacksAccessories() {
  if (!AccessoriesRequired || DB->HasV4()) return false;
  AccessoriesExcluded = true;
  return true;
}

// Decides whether the current block can have what was asked for. With no options, or no accessory
// table, the list is cleared for this block so that Price does not add an earlier block's
// accessories.
bool TDB2Valinta::HasAccessoriesAskedFor() {
  const TRakenneRec& r = InputRec.Rakenne;
  const int32_t block = DB ? DB->LO.A1200 : 0;
  if (!RakenneOptions) {
    if (LisaVarusteet) LisaVarusteet->ClearAndSet(FCurrSarja, block);
    return true;
  }
  if (!DB || !DB->HasV4()) {
    if (LisaVarusteet) LisaVarusteet->ClearAndSet(FCurrSarja, block);
    return !AccessoriesRequired;
  }
  bool result = true;
  try {
    EnsureAccessoryList();
    // The list may already hold this block from BlockTakesAccessories; reading again is needed
    // only when the series or product differs.
    if (LisaVarusteet->Series() != FCurrSarja || LisaVarusteet->Product() != block) {
      LisaVarusteet->ReadAllData(DB.get(), FCurrSarja, block, -1, AccessoryChoices(), NetworkChar());
    }
    if (DefRec.ObligatoryDefrost) {
      // Each wish starts as met when nothing was asked for it, and the loop looks for the rest
      // until both are met. Defrost needs an item of the same group, mounting any item of type 80.
      result = r.LohkoSulatus == 0;
      bool mountingOK = r.KiinnitysTapa == 0;
      for (int32_t i = 0; i < LisaVarusteet->SelectableCount() && !(result && mountingOK); ++i) {
        const TVa4Item& item = LisaVarusteet->GetSelectable(i);
        if (item.Group != 0 && item.Group == r.LohkoSulatus) {
          result = true;
        } else if (item.Type == 80) {
          mountingOK = true;
        }
      }
      result = result && mountingOK;
    }
  } catch (const EVa4TableNotExist&) {
    // A missing table rules the unit out only when accessories are binding; otherwise it is
    // accepted without them.
    if (AccessoriesRequired) return false;
    if (LisaVarusteet) LisaVarusteet->ClearAndSet(FCurrSarja, block);
    return true;
  }
  if (result && r.VesiSuuttimet != 0) result = LisaVarusteet->Index1 >= 0;
  if (result && r.LiitosTapa != 0) result = LisaVarusteet->Index200 >= 0 || LisaVarusteet->Index210 >= 0;
  if (result && r.LisaVaruste2 != 0) result = LisaVarusteet->Index300 >= 0 || LisaVarusteet->Index310 >= 0;
  return result;
}

double TDB2Valinta::Price(bool withCircuiting) {
  if (!DB) return 0;
  const bool exportList = DefRec.Optiot.Or_VHin != 0;
  auto pick = [exportList](float domestic, float exportPrice) {
    return static_cast<double>(exportList ? exportPrice : domestic);
  };
  const double blockPrice = pick(DB->LO.A1302, DB->LO.A1303);
  // A block price of 0 makes the whole price 0, so a sum of fan and fin prices alone is never
  // shown as the unit's price.
  if (blockPrice == 0) return 0;
  double price = blockPrice + pick(DB->PU.A1302, DB->PU.A1303) + pick(DB->IV.A1302, DB->IV.A1303);
  if (withCircuiting) price += pick(DB->P1.A1302, DB->P1.A1303);
  if (LisaVarusteet && LisaVarusteet->SumChosen() > 0) price += LisaVarusteet->SumChosen();
  // The factor covers the accessories too: 1000 + 300 + 200 with a factor of 1.1 gives 1650.
  return price * DefRec.Optiot.Or_k;
}

// ---------------------------------------------------------------------------
// T1fDB2Valinta

T1fDB2Valinta::T1fDB2Valinta(TSelectionHost* owner, uint8_t mode) : TDB2Valinta(owner, mode) {}

T1fDB2Valinta::~T1fDB2Valinta() = default;

// Both pointers name the same process: the sound code goes through Process, the rating through
// Process1f. They must be set together, before Execute.
void T1fDB2Valinta::SetProcess(T1FaasiProsessi* process) {
  Process1f = process;
  Process = process;
}

// Turns the duty into the limits the walk prunes with: outlet temperatures, capacities and fluid
// flows. It runs once per engine, guarded by Prepared.
void T1fDB2Valinta::Prepare() {
  if (Prepared) return;
  const TValiaineRec& fluid = InputRec.Neste;
  Neste_i = CreateValiaine(fluid);
  Neste_o = CreateValiaine(fluid);
  Neste_m = CreateValiaine(fluid);
  Neste_low = CreateValiaine(fluid);
  Neste_high = CreateValiaine(fluid);
  const double T1 = InputRec.T1_p, T2 = InputRec.T2_p_haluttu;
  Neste_i->SetLampotila(T1);
  Neste_o->SetLampotila(T2);
  Neste_m->SetLampotila((T1 + T2) / 2);
  NesteJaahtyy = T1 > T2;

  // Keeps the lowest outlet temperature 0.1 K above the fluid's minimum. With T2 = 278 K, a
  // minimum of 273 K and a tolerance of 8 K, the tolerance becomes 4.9 K and T_low 273.1 K.
  if (T2 - DefRec.DT2_p_alas <= Neste_i->T_min) DefRec.DT2_p_alas = T2 - Neste_i->T_min - 0.1;
  T_low = T2 - DefRec.DT2_p_alas;
  T_high = T2 + DefRec.DT2_p_ylos;
  Neste_low->SetLampotila(T_low);
  Neste_high->SetLampotila(T_high);

  Q_req = std::max(InputRec.Peff_haluttu, InputRec.Ptot_haluttu);
  Q_min = DefRec.DTeho_alas * Q_req;
  Q_max = DefRec.DTeho_ylos * Q_req;

  if (NesteJaahtyy) {
    // Cooling from 60 to 40 degrees with 5 K each way gives changes of 25 and 15 K. Heating gives
    // negative changes, from 10 to 30 degrees -25 and -15 K, hence the absolute values in the flow
    // formulas.
    dT_max = T1 - T_low;
    dT_min = T1 - T_high;
  } else {
    dT_max = T1 - T_high;
    dT_min = T1 - T_low;
    // A small heating duty gets a wide band: limits of 900 and 1100 W become 100 and 2500 W.
    if (Q_min < 2000) Q_min = 100;
    if (Q_max < 2000) Q_max = 2500;
  }
  // The smallest change in the fluid's own direction, held at 0.1 K: a
  // change asked that is not larger than the tolerance toward it would
  // give an infinite or negative highest flow.
  if ((NesteJaahtyy ? dT_min : -dT_min) < 0.1) dT_min = 0.1;

  // The design flow is capacity over temperature change times heat capacity: 42 kW over 10 K at
  // 4200 J/(kg K) is 1 kg/s.
  qm_des = Q_req / (std::fabs(T1 - T2) * Neste_m->GetCp());
  qV_des = qm_des / Neste_m->GetRho();

  const double cp_in = Neste_i->GetCp();
  // The lowest flow pairs the smallest capacity with the largest change and heat capacity, the
  // highest flow the opposite, so the two mass flows enclose the accepted duties.
  qm_lo = Q_min / (std::fabs(dT_max) * std::max(Neste_low->GetCp(), cp_in));
  qm_hi = Q_max / (std::fabs(dT_min) * std::min(Neste_high->GetCp(), cp_in));
  TValiaine& R = NesteJaahtyy ? *Neste_low : *Neste_high;
  const double rho_in = Neste_i->GetRho();
  qV_lo = qm_lo / std::min(R.GetRho(), rho_in);
  qV_hi = qm_hi / std::max(R.GetRho(), rho_in);

  for (size_t i = 0; i < FlowAreas.size(); ++i) {
    FlowAreas[i] = InnerTubeDiameters[i] * InnerTubeDiameters[i] * M_PI / 4;
  }
  Prepared = true;
}

// Loads the database's current records into the process. A quick candidate uses the catalogue air
// flow with fan id 0; a full one uses the real fan, and falls back to the catalogue flow only when
// the fan has no id.
void T1fDB2Valinta::SetUpCandidate(TPuhallinRec* fan, bool quick) {
  TOrbisDB2& db = *DB;
  T1FaasiProsessi& p = *Process1f;
  p.SetElementti(ElementTypeOfBlock(db.LO.A1103));
  p.FMyCoil->SetGeometry(db.LO.A1104, db.LO.A1105, db.LO.A1301, db.LO.A1106, db.LO.A1107, db.LO.A1108, FinCode,
                         false);
  p.VaihdaPutkitusTapa(static_cast<uint8_t>(db.P1.A1111));
  p.FMyCoil->SetCircuiting(db.P1.A1109, db.P1.A1110);
  p.SelectConnectionsOn = 0;
  if (fan) {
    fan->PuhLkm = db.PU.A1116;
    if (quick) {
      fan->Puh_id = 0;
      fan->Virtaama = db.IV.A1305;
    } else {
      fan->Puh_id = db.PU.A1115;
      if (fan->Puh_id == 0) fan->Virtaama = db.IV.A1305;
    }
    const int32_t index = db.PU.A1114;
    fan->Sahkoverkko = index >= 0 && index < 7 ? NetworkOfFanIndex[static_cast<size_t>(index)] : 0;
    p.VaihdaPuhallin(*fan);
  }
  // Clears the previous result, so a rating that gives none cannot pass with the last candidate's
  // capacity.
  Capacity = NotComputed;
}

void T1fDB2Valinta::Execute() {
  // Tested before the guard is made, because the guard's destructor would otherwise clear the
  // marker of the engine that is running.
  if (gRunning) {
    ShowError(EKDGeneralError(ProductDBInUseError));
    return;
  }
  if (!Process1f) throw EInternalError("KD - Internal error: no process in T1fDB2Valinta.Execute in module PLCCalc1");
  CheckDatabaseBeforeRun({});
  TRunGuard guard(this);

  if (NoticeLevel > 0) NotifyStart();
  Prepare();

  FinSetRestricted = !InputRec.LJakoSet.Has(LJakoAll);
  // The early stops work only together with pruning. In the same way NimIV_aina below needs the
  // quick rating, which is switched off when sound is judged at the user's own point.
  if (!DefRec.KarsintaPaalla) DefRec.OptimointiPaalla = false;
  Distance = std::sqrt(InputRec.Lp_HavaintoPisteX * InputRec.Lp_HavaintoPisteX +
                       InputRec.Lp_HavaintoPisteY * InputRec.Lp_HavaintoPisteY +
                       InputRec.Lp_HavaintoPisteZ * InputRec.Lp_HavaintoPisteZ);
  if (InputRec.AaniTarkastelu && !InputRec.Lp_NimellisPiste) DefRec.NimIV_Esikarsinnassa = false;
  SoundLimit = static_cast<int32_t>(std::nearbyint(DefRec.DMax_Lp + InputRec.Max_Lp));
  Target1 = Target2 = -1.0;
  if (!DefRec.NimIV_Esikarsinnassa) DefRec.NimIV_aina = false;
  FList->Clear();
  AccessoriesExcluded = false;

  if (NesteJaahtyy) {
    Nu_warm = Neste_i->GetNyy();
    Nu_cold = Neste_o->GetNyy();
  } else {
    Nu_warm = Neste_o->GetNyy();
    Nu_cold = Neste_i->GetNyy();
  }
  TValiaine& air = *Process1f->Ilma_i;
  ITD = InputRec.T1_p - air.T;
  // The air flow that would carry Q_max while changing by only 7 % of the inlet temperature
  // difference; larger flows are not tried. With 10 kW, 30 K and 1200 J/(m³ K) it is about 4 m³/s.
  qA_max = Q_max / (std::fabs(ITD) * air.GetRho() * air.GetCp() * 0.07);

  for (int32_t s = 0; s < SeriesCount; ++s) {
    if (!SarjaSet.Has(s)) continue;
    SetSeriesOptions();
    FCurrSarja = static_cast<uint8_t>(s);
    if (Cancel) break;
    WalkSeries(s);
    EndSeries();
    if (Cancel) break;
  }

  if (NoticeLevel > 0) NotifyEnd();
  // The list is sorted only now, since the accepted notices read its last record during the walk.
  FList->SetSortLevels(DefRec);
  if (FList->Count() > 1) FList->Sort();
}

// An error ends only this series: it is caught here, and Execute still calls EndSeries and goes on
// unless the user cancels.
void T1fDB2Valinta::WalkSeries(int32_t series) {
  try {
    DB = std::make_unique<TOrbisDB2>();
    if (const int16_t loaded = DB->Load(series, 2); loaded < 0) RaiseSeriesNotRead(loaded, SeriesDataPath(series));
    if (Cancel) return;
    if (SeriesLacksAccessories()) return;
    StartSeriesWalk(SeriesSound);
    FPrevElementCode = -1;  // sizes are compared within a series
    WalkBlocks();
  } catch (const std::exception& e) {
    ShowError(e);
    AskToContinueAfterSeries();
  }
}

void T1fDB2Valinta::WalkBlocks() {
  TOrbisDB2& db = *DB;
  for (bool block = db.FirstLO(); block && !Cancel; block = db.NextLO()) {
    ++BlockCount;
    if (NoticeLevel > 0) NotifyBlock();
    Yield();
    // Sizes compare only between blocks of the same element code, so the smallest accepted size
    // starts over when the code changes.
    if (db.LO.A1103 != FPrevElementCode) SmallestSize = 1e38;
    FPrevElementCode = db.LO.A1103;
    BlockSize = static_cast<double>(db.LO.A1104) * db.LO.A1301 * db.LO.A1106;
    // Skips blocks more than three times the smallest accepted size: after one of 40 a block of
    // 120 is still rated and one of 121 is not.
    if (Pruning() && ((!DefRec.BTuotteetOK && !IsA(db.LO.A1603)) || 3 * SmallestSize < BlockSize)) continue;
    if (!BlockTakesAccessories()) continue;

    bool tooSlow = false, stopCircuitings = false;
    CircuitCount = 0;
    for (bool circuit = db.FirstP1(); circuit; circuit = db.NextP1()) {
      ++CircuitCount;
      if (NoticeLevel > 1) NotifyCircuit();
      if (!Pruning() || DefRec.BTuotteetOK || IsA(db.P1.A1603)) {
        if (CircuitingPasses(tooSlow)) WalkFans(stopCircuitings);
      }
      // tooSlow ends the block's circuitings, which relies on the later ones being slower still.
      if (tooSlow || stopCircuitings || Cancel) break;
    }
  }
}

bool T1fDB2Valinta::CircuitingPasses(bool& tooSlow) const {
  const TOrbisDB2& db = *DB;
  const uint8_t e = ElementTypeOfBlock(db.LO.A1103);
  const double d = InnerTubeDiameters[e];
  const double G = db.P1.A1109, H = db.P1.A1110;
  const double A = G * FlowAreas[e];
  // Flow over the open area of the parallel tubes: 0.001 m³/s through 5 tubes of 12.72 mm bore is
  // about 1.57 m/s.
  const double w_hi = qV_hi / A, w_lo = qV_lo / A;
  if (!DefRec.OptimointiPaalla) return true;
  if (w_hi < DefRec.Min_w_p) {
    tooSlow = true;
    return false;
  }
  // Too fast even at the lowest flow rejects only this circuiting, since a later one with more
  // parallel tubes may pass. Too slow at the highest flow also stops those after it.
  if (w_lo > DefRec.Max_w_p) return false;
  const double Re_lo = w_lo * d / Nu_cold;
  const double Re_hi = w_hi * d / Nu_warm;
  if (Re_hi < DefRec.Min_Re_p) {
    tooSlow = true;
    return false;
  }
  const double K = 0.7 * (H - 1) + 1 + 0.4;
  const double lambda = FrictionFactor(Re_lo, d, 0);
  // Uses the lowest velocity, so a circuiting is rejected only when even its smallest estimated
  // drop is over the limit. For H = 10 the fixed losses are K = 0.7 * 9 + 1.4 = 7.7.
  const double dp = (lambda * db.LO.A1301 * H / d + K) * Neste_m->GetRho() / 2 * w_lo * w_lo;
  return dp <= InputRec.Max_dp_p;
}

void T1fDB2Valinta::WalkFans(bool& stopCircuitings) {
  TOrbisDB2& db = *DB;
  bool stopFins = false;
  if (!db.FirstPU()) return;
  if (db.FirstIV() && db.IV.A1305 > qA_max) {
    stopCircuitings = true;  // the block's smallest air flow is already too large
    return;
  }
  FanCount = 0;
  int32_t K = LJakoAutomatic;
  bool more = true;
  do {
    ++FanCount;
    if (NoticeLevel > 2) NotifyFan();
    if (!Pruning() || FanOffered()) {
      WalkFins(K, stopFins, stopCircuitings);
      const int32_t speed = db.PU.A1113, fanId = db.PU.A1115;
      more = db.NextPU();
      // Another fan at the same speed may still succeed where the last one was too weak, so the
      // stop and the fin limit are lifted for it.
      if (more && db.PU.A1113 == speed && db.PU.A1115 != fanId) {
        stopFins = false;
        K = LJakoAutomatic;
      }
    } else {
      more = db.NextPU();
    }
  } while (more && !stopFins && !Cancel);
}

// Walks the fin variants of one fan. K is the highest fin code still worth trying, and it passes
// between fans through the reference. Leaving at qA_max relies on variants coming in order of
// rising air flow.
void T1fDB2Valinta::WalkFins(int32_t& K, bool& stopFins, bool& stopCircuitings) {
  TOrbisDB2& db = *DB;
  FinCount = 0;
  bool more = db.FirstIV();
  while (more) {
    ++FinCount;
    if (NoticeLevel > 3) NotifyFin();
    const int32_t code = db.IV.A1117;
    FinCode = static_cast<uint8_t>(code);
    if (db.IV.A1305 > qA_max) break;
    bool skip = false;
    if (Pruning()) {
      if (FinSetRestricted && !InputRec.LJakoSet.Has(code)) skip = true;
      if ((!DefRec.BTuotteetOK && !IsA(db.IV.A1603)) || (K < code && !DefRec.OptimointiPaalla)) skip = true;
    }
    if (!skip) {
      if (InputRec.AaniTarkastelu) {
        if (InputRec.Lp_NimellisPiste) {
          Lp = db.IV.A1306;
        } else {
          // Closer than 10 the catalogue level serves for early pruning. Farther away 0 lets the
          // candidate through to the calculated level in AcceptCandidate.
          Lp = Distance < 10 ? db.IV.A1306 : 0;
        }
        if (Pruning() && std::nearbyint(Lp) > SoundLimit) skip = true;
      } else {
        Lp = db.IV.A1306;
      }
    }
    if (!skip) {
      RateCandidate(DefRec.NimIV_Esikarsinnassa);
      if (!Pruning() || Capacity >= Q_min) {
        stopFins = false;
        stopCircuitings = false;
        const bool tooMuch = Pruning() && Capacity > Q_max;
        if (!tooMuch && Capacity != NotComputed) {
          SelectConnections();
          AcceptCandidate();
        }
      } else if (DefRec.OptimointiPaalla) {
        // Too little capacity ends this fan's fins and lowers the limit: a failure at code 7
        // leaves K = 6. When the fan's speed code is 0, the remaining circuitings of the block are
        // dropped as well.
        K = code - 1;
        stopFins = true;
        stopCircuitings = db.PU.A1113 == 0;
      }
    }
    more = db.NextIV();
    if (!more || stopFins || K < code || Cancel) break;
  }
}

void T1fDB2Valinta::SelectConnections() {
  const TOrbisDB2& db = *DB;
  SelectRatedConnections(*Process1f, db.P1.A1112, db.P1.A1604, db.P1.A1605);
}

// Chooses connections in one of three ways: a named item from the database, headers for a given
// count, or the process's own choice. The pressure drop is calculated again at the end because the
// connections are part of it.
void SelectRatedConnections(T1FaasiProsessi& p, int32_t connectionCount, const std::string& connectionCode,
                            const std::string& headerCode) {
  TElementti& element = *p.FMyCoil;
  int32_t U = connectionCount;
  double X = element.L - 0.05;
  // The division is whole, so an odd count is rounded down to pairs: with L = 6.05 both 4 and 5
  // connections give X = 3.
  if (U >= 2) X /= (U / 2);
  if (!connectionCode.empty()) {
    element.FreeConnections();
    TLiuosYhdeParams params;
    params.ConnectionItem = connectionCode;
    params.HeaderItem = headerCode;
    params.L = X;
    params.q = p.qv_p_m;
    params.nu = p.Fluid_m->GetNyy();
    params.rho = p.Fluid_m->GetRho();
    element.Tukki = LiuosYhde(params);
    if (U < 1) U = 2;
    element.SetConnectionTotal(U);
    element.CalcWeights(-1);
  } else if (U > 0) {
    TElementHeaderParams params;
    params.Count = U;
    params.Material = element.TubeMaterial;
    params.VLimit = p.ConnectionVelocityLimit();
    params.DpLimit = 900;
    params.rho = p.Fluid_m->GetRho();
    params.nu = p.Fluid_m->GetNyy();
    params.q = p.qv_p_m;
    params.L = X;
    element.SelectHeaders(params);
  } else {
    p.SelectConnections(X);
  }
  p.dp_p = p.Calc_dp_p();
}

void KeepRatedConnections(T1FaasiProsessi& p, const TElementti& unit, const std::string& connectionCode) {
  TElementti& element = *p.FMyCoil;
  CopyConnections(unit, element);
  element.CalcWeights(-1);
  if (element.Tukki) {
    const int32_t n = element.ConnectionTotal1;
    // An odd count is treated as one pair and 4 connections as two. Without a connection code each
    // pair carries its share, 0.002 m³/s becoming 0.001; with a code the item gets the whole flow.
    const int32_t pairs = n % 2 == 1 ? 1 : std::max(1, n / 2);
    const double q = connectionCode.empty() ? p.qv_p_m / pairs : p.qv_p_m;
    element.Tukki->SetFlow(p.Fluid_m->GetRho(), p.Fluid_m->GetNyy(), q);
  }
  p.dp_p = p.Calc_dp_p();
}

bool T1fDB2Valinta::Passes() const {
  const T1FaasiProsessi& p = *Process1f;
  if (Capacity == NotComputed) return false;
  const bool velocityOK = DefRec.Min_w_p <= p.w_p && p.w_p <= DefRec.Max_w_p;
  // Without pruning only the velocity limits apply, so units outside the capacity, pressure-drop
  // or temperature limits are kept as well.
  if (!Pruning()) return velocityOK;
  return Capacity >= Q_min && Capacity <= Q_max && velocityOK && p.Re_p >= DefRec.Min_Re_p &&
         p.dp_p <= InputRec.Max_dp_p && T_low <= p.Fluid_o->T && p.Fluid_o->T <= T_high;
}

void T1fDB2Valinta::AcceptCandidate() {
  if (!Passes()) return;
  // Here the quick rating is final and no second one follows. If the accessories fail, the
  // candidate still goes through the steps below.
  if (DefRec.NimIV_aina && AccessoriesOK()) {
    CalcSound();
    StoreCandidate();
    NotifyAccepted();
    return;
  }
  if (DefRec.NimIV_Esikarsinnassa) {
    // The quick rating was only a filter. The real fan can change the air flow and with it every
    // limit, so Passes is asked again.
    RateCandidate(false);
    if (!Passes()) return;
  }
  CalcSound();
  // Both sides are whole decibels: with a limit of 45 a level of 45.4 passes and 45.6 does not.
  const bool soundOK = !Pruning() || !InputRec.AaniTarkastelu || std::nearbyint(Lp) <= SoundLimit;
  if (soundOK && AccessoriesOK()) {
    StoreCandidate();
    NotifyAccepted();
  }
}

void T1fDB2Valinta::StoreCandidate() {
  // Feeds the size test in WalkBlocks, which has no effect until a first candidate is stored
  // because SmallestSize starts at 1e38.
  if (BlockSize < SmallestSize) SmallestSize = BlockSize;
  Process1f->FinishChecks();
}
