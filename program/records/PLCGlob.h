#pragma once
// The records that carry one selection through the program and the list
// that holds the alternatives of one run.
//
// TInputRec    the duty and conditions of one selection (air, medium,
//              limits, sound point, construction options, running cost);
// TDefRec      the method settings (calculation method, products and
//              series, tolerances, pruning limits, sort keys, options);
// TValintaRec  one alternative found by an engine, with its performance,
//              sound, fan operating point and prices;
// TResultRec1  what a result window or rating dialog works on: both records,
//              the designations and one selection record;
// TValintaList the alternatives of one run, sorted by up to three keys.
//
// Every record is a flat value record: assigning one copies its numbers and
// texts. The objects a TValintaRec names (notes, coil element, accessory
// list, dimension lists) are held through plain, non-owning pointers, so a
// plain copy borrows them. Whoever owns them keeps them in a
// TValintaRecObjects beside the record; CopyValintaRec (PUIGlob_Records.h)
// is the one deep copy. The list owns the deep copies made by its Add.
//
// Texts are short strings of a fixed width (string[n] holds at most n
// characters, counted as characters of the UTF-8 text, not its bytes;
// longer texts are cut); sets of small numbers are bit sets of a
// fixed byte width, bit k of byte k div 8 being member k.
//
// How unclear rules are read here:
// - The heat-transfer block (TLSKorjausRec) and the fan record
//   (TPuhallinRec) are the rating unit's own records (PHTGlob.h), used here
//   unchanged so that the block handed to a process is the very record the
//   input carries.
// - Version of a selection record is the result of the before-print
//   dialog's numbered save (the project number + 1, so also project 0
//   counts), or 0; a failed save stores 0, so a value above 0 always means
//   a saved project (IsSavedProject).
// - GetVal takes the decade b of a negative value from the logarithm of its
//   magnitude (b = trunc(log10 |x|)), so that a negative value keeps d
//   significant digits like a positive one, and builds the key in 64 bits;
//   scaling by 10^e multiplies by the exact power for e >= 0 and divides by
//   the exact power for e < 0, so that decimal ties such as 0.5 units are
//   seen as ties. Capacities 12345 W and 12372 W differ at three digits
//   (123 and 124 times 10^4).
// - Put overwrites the stored record's values; an object the record names
//   that is not the list's own is copied into the list (the list's previous
//   one is freed), an absent one frees the list's own. So the list frees
//   only what it owns and the caller keeps its objects, as with Add.
// - The fan catalogue text value of the fan operating point (PuhTP_BarText)
//   is kept as a plain 32-bit value that nothing in this unit reads.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PAineOm.h"
#include "PEnergy1.h"
#include "PHTGlob.h"
#include "POptions.h"
#include "PTypes.h"

class TElementti;
class TOrbisDBLisaVar4List;
class TOrbisDBMitat1;
class TOrbisDBMitat2;

// ---------------------------------------------------------------------------
// Fixed-width texts and sets.

// A text of at most N characters. The program holds texts in UTF-8, where a
// character of the stored code pages ("Ø", Cyrillic) takes two or three
// bytes, so the width counts characters, not bytes: assigning a longer text
// keeps its first N characters whole. The bytes are held in place, at most
// four a character.
template <size_t N>
class TShortString {
  static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
  static constexpr size_t kBytes = 4 * N;

 public:
  static constexpr size_t Capacity = N;

  TShortString() = default;
  TShortString(std::string_view text) { Assign(text); }  // NOLINT: texts convert like strings
  TShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  void Assign(std::string_view text) {
    // The first N characters, each a lead byte with the continuation bytes
    // that follow it, and never more bytes than the place holds.
    size_t bytes = 0;
    uint8_t count = 0;
    while (bytes < text.size() && count < N) {
      size_t end = bytes + 1;
      while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
      if (end > kBytes) break;
      bytes = end;
      ++count;
    }
    // Through a copy, so that a text taken from this string itself survives.
    std::array<char, kBytes> chars{};
    std::memcpy(chars.data(), text.data(), bytes);
    chars_ = chars;
    bytes_ = static_cast<uint16_t>(bytes);
    count_ = count;
  }
  std::string_view View() const { return std::string_view(chars_.data(), bytes_); }
  std::string Str() const { return std::string(View()); }
  // The number of characters.
  uint8_t Length() const { return count_; }
  bool Empty() const { return bytes_ == 0; }

  friend bool operator==(const TShortString& a, const TShortString& b) { return a.View() == b.View(); }
  friend bool operator==(const TShortString& a, std::string_view b) { return a.View() == b; }

 private:
  uint16_t bytes_ = 0;
  uint8_t count_ = 0;
  std::array<char, kBytes> chars_{};
};

// Sets or clears bit m of a byte set (bit m % 8 of byte m / 8).
inline void SetBit(uint8_t* bytes, int32_t m, bool on) {
  const uint8_t mask = static_cast<uint8_t>(1u << (m % 8));
  uint8_t& b = bytes[m / 8];
  b = on ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
}

// A set of the numbers 0 .. NBytes * 8 - 1 in NBytes bytes.
template <size_t NBytes>
class TByteSet {
 public:
  static constexpr int32_t MemberLimit = static_cast<int32_t>(NBytes * 8);

  TByteSet() = default;
  TByteSet(std::initializer_list<int32_t> members) {
    for (int32_t m : members) Include(m);
  }

  // Numbers outside the set's range are ignored by Include and Exclude and
  // never members.
  void Include(int32_t m) {
    if (InRange(m)) SetBit(Bytes.data(), m, true);
  }
  void Exclude(int32_t m) {
    if (InRange(m)) SetBit(Bytes.data(), m, false);
  }
  bool Has(int32_t m) const {
    return InRange(m) && (Bytes[static_cast<size_t>(m) / 8] >> (m % 8) & 1u) != 0;
  }
  // Includes every number lo..hi.
  void IncludeRange(int32_t lo, int32_t hi) {
    for (int32_t m = lo; m <= hi; ++m) Include(m);
  }
  void Clear() { Bytes.fill(0); }
  bool Empty() const {
    for (uint8_t b : Bytes) {
      if (b != 0) return false;
    }
    return true;
  }
  std::vector<int32_t> Members() const {
    std::vector<int32_t> out;
    for (int32_t m = 0; m < MemberLimit; ++m) {
      if (Has(m)) out.push_back(m);
    }
    return out;
  }
  friend bool operator==(const TByteSet& a, const TByteSet& b) { return a.Bytes == b.Bytes; }

  std::array<uint8_t, NBytes> Bytes{};  // bit k of byte k div 8 is member k

 private:
  static bool InRange(int32_t m) { return m >= 0 && m < MemberLimit; }
};

using TLJakoSet = TByteSet<20>;      // fin-pitch codes 0..159
using TTuoteTyyppiSet = TByteSet<2>;  // product types 0..15
using TSarjaSet = TByteSet<8>;        // series 0..61 (64 bits)

// Fin-pitch set members with a meaning of their own.
constexpr int32_t LJakoAll = 152;
constexpr int32_t LJakoAutomatic = 153;

// ---------------------------------------------------------------------------
// The input record.

// The construction options.
struct TRakenneRec {
  int32_t Version = 0;
  uint8_t Tuote = 0;
  uint8_t KuoriMat = 0;
  uint8_t TurvaKytkimet = 0;
  uint8_t VesiSuuttimet = 0;    // water spray on the coil
  uint8_t LohkoSulatus = 0;     // defrost-method code
  uint8_t AllasSulatus = 0;     // 1: free-convection block defrost chosen
  uint8_t PuhAukkoSulatus = 0;  // fan-ring defrost kind
  uint8_t KiinnitysTapa = 0;    // 1: fan-opening heater chosen
  uint8_t LiitosTapa = 0;
  uint8_t LisaVaruste1 = 0;
  uint8_t LisaVaruste2 = 0;     // bit set of further accessories
  double K1 = 0;
  double K2 = 0;
  double M_tot = 0;
  std::array<int32_t, 2> Reserved{};
};

// Whether the construction options ask the engines to check accessories.
bool AccessoriesRequested(const TRakenneRec& rakenne);

// The coils of a multi-coil unit (borrowed; the input record only refers to
// it and saves its count).
class TMultiCoilList {
 public:
  std::vector<const TElementti*> Coils;  // borrowed
  int32_t Count() const { return static_cast<int32_t>(Coils.size()); }
};

struct TInputRec {
  int32_t Version = 0;
  TShortString<7> TuoteKoodi;
  TShortString<10> TilausNro;
  TShortString<5> TilausRiviNro;
  TShortString<30> SaveName;
  uint8_t Prosessi = 0;        // process kind
  uint8_t KDModule = 0;        // window mode family that made the record
  uint8_t HoyrKayttoTapa = 0;  // evaporator duty kind
  uint8_t VertTeho = 0;        // compared capacity: 0 total, 1 sensible
  double Ptot_haluttu = 0;     // W
  double Peff_haluttu = 0;     // W
  TValiaineRec Ilma;           // the air side
  uint8_t PaineYksikko_i = 0;
  double T1_i = 0;             // K
  double RH1_i = 0;            // in the unit KosteusYks1_i
  uint8_t KosteusYks1_i = 0;   // 0 humidity ratio, 1 %, 2 enthalpy
  double T2_i_haluttu = 0;     // K
  double RH2_i_haluttu = 0;    // %
  uint8_t KosteusYks2_i = 0;
  TPuhallinRec PuhRec;         // fan or air-flow data given by the user
  TValiaineRec Neste;          // the tube-side medium
  uint8_t PaineYksikko_p = 0;
  double T1_p = 0;             // K
  double T2_p_haluttu = 0;     // K
  double T_refr = 0;           // K
  bool AutoTulistus = false;
  double DT_tulistus = 0;      // K
  double DT_alijaahdytys = 0;  // K; above 0.1 selects a subcooling section
  double T_Paisari = 0;        // K
  double Kiertoluku = 0;
  double Virtaama_p = 0;
  uint8_t VirtausYks_p = 0;
  double Max_dp_p = 0;         // Pa
  uint8_t DpYksikko_p = 0;     // 0 kPa, 1 MPa, 2 bar
  bool AaniTarkastelu = false;
  double Max_Lp = 0;           // dB(A)
  uint8_t LpYksikko = 0;
  bool Lp_NimellisPiste = false;
  double Lp_HavaintoPisteX = 0, Lp_HavaintoPisteY = 0, Lp_HavaintoPisteZ = 0;  // m
  TLJakoSet LJakoSet;
  std::array<uint8_t, 8> Reserved{};
  bool UseAddData = false;
  std::array<int32_t, 8> LpAddSources{};    // dB per octave band
  std::array<int32_t, 8> LpAttenuations{};  // dB per octave band
  double LpAAddSources = 0;                 // dB(A)
  double LpAAttenuations = 0;               // dB(A)
  uint8_t AlfaCorrType = 0, BetaCorrType = 0, DistCorrType = 0;
  bool MoniJakoSallittu = false;
  const TElementti* Lohko_class = nullptr;    // borrowed; saved as present or absent
  const TMultiCoilList* MultiCoil = nullptr;  // borrowed; its count is saved
  int32_t HVMalli = 0;                        // 0 H model, 1 V model
  TRakenneRec Rakenne;
  TLSKorjausRec Korjaus;
  TLCCParams Energia;
};

// ---------------------------------------------------------------------------
// The definition record.

struct TDefRec {
  int32_t Version = 0;
  uint8_t LaskTapa = 0;  // 0 constant capacity, 1 constant fluid flow
  TTuoteTyyppiSet SallitutTuoteTyypitSet;
  TTuoteTyyppiSet TuoteTyyppiSet;
  TSarjaSet SallitutSarjatSet;
  TSarjaSet SarjaSet;
  double DT2_p_ylos = 0;  // K
  double DT2_p_alas = 0;  // K
  double DTeho_ylos = 0;
  double DTeho_alas = 0;
  int32_t DMax_Lp = 0;    // dB
  bool OptimointiPaalla = false;
  bool KarsintaPaalla = false;
  double Min_w_p = 0;     // m/s
  double Max_w_p = 0;     // m/s
  double Min_Re_p = 0;
  bool NimIV_aina = false;
  bool NimIV_Esikarsinnassa = false;
  bool ShareCPU = false;
  uint8_t Laj_tapa1 = 0;
  int8_t Laj_kmn1 = 0;
  uint8_t Laj_tapa2 = 0;
  int8_t Laj_kmn2 = 0;
  uint8_t Laj_tapa3 = 0;
  int8_t Laj_kmn3 = 0;
  bool BTuotteetOK = false;
  TOptionsRec Optiot;
  bool ObligatoryDefrost = false;
  bool OblRes1 = false, OblRes2 = false, OblRes3 = false, OblRes4 = false, OblRes5 = false;
};

// ---------------------------------------------------------------------------
// The selection record.

struct TValintaRec {
  int32_t Version = 0;  // project number of a saved result, else 0
  uint8_t TuoteSarja = 0;
  uint8_t SarjaVariantti = 0;
  bool BTuote = false;
  TShortString<6> PuhKoodi;
  TShortString<4> PuhKoodi2;
  TShortString<30> LohkoStr;
  TShortString<30> LohkoStr2;
  TShortString<4> VarianttiKoodi;
  TShortString<4> VarianttiKoodi2;
  TShortString<26> TyyppiStr;
  TShortString<26> TyyppiStr2;
  TShortString<80> Viite;
  TShortString<4> PutkMerk;
  TShortString<10> Yhde_in;
  TShortString<10> Yhde_out;
  double P_nim = 0;  // kW, the catalogue capacity of a two-phase unit
  double Ptot = 0;  // W
  double Peff = 0;  // W
  std::array<double, 3> Reserved1{};
  double SHR_i = 0;
  double T2_i = 0;   // K
  double RH2_i = 0;  // in the unit KosteusYks2_i
  double T2_p = 0;   // K
  double Qm_p = 0;   // kg/s
  double QV_p = 0;   // m³/s
  double W_p = 0;    // m/s
  double Re_p = 0;
  double Dp_p = 0;   // Pa
  std::array<double, 5> Reserved2{};
  double Lp_a = 0;   // dB(A)
  double Lw_a = 0;   // dB(A)
  std::array<float, 8> Lp_okt{};
  std::array<float, 8> Lw_okt{};
  // Objects of this alternative: borrowed in every plain copy; the owner
  // holds them in a TValintaRecObjects.
  TErrorList* Virheet = nullptr;
  TElementti* Elementti = nullptr;
  TOrbisDBLisaVar4List* LisaVarusteet = nullptr;  // or none
  TOrbisDBMitat1* Mitat1 = nullptr;               // or none
  TOrbisDBMitat2* Mitat2 = nullptr;               // or none
  double Hinta = 0;
  TPuhallinRec PuhRec;
  // Fan operating point.
  int32_t PuhTP_D = 0;       // mm
  int32_t PuhTP_RPM = 0;
  int32_t PuhTP_P_mot = 0;   // W
  uint32_t PuhTP_BarText = 0;
  double PuhTP_qV_tot = 0;   // m³/s
  double PuhTP_qm_tot = 0;   // kg/s
  double PuhTP_Nimellis_dp = 0;
  double PuhTP_dp = 0;
  double PuhTP_p_dyn = 0;
  double PuhTP_w0 = 0;
  double PuhTP_dp_kenno = 0;  // face velocity of the coil, m/s
  double PuhTP_Suht_dp = 0;
  uint8_t PuhTP_Verkko = 0;   // supply network
  float PuhTP_I_max = 0;      // A
  float PuhTP_P_nim = 0;      // W at 1.2 kg/m³
  float PuhTP_P_otto = 0;     // input power of one fan, W
  TLCCResult LCC;             // running cost without speed control
  bool Alijaahdytys = false;
  float P_sub = 0, Tav_i = 0, T2_i_sub = 0, DT_sub = 0, DT_sub_tot = 0, T1_p_sub = 0, Dp_p_sub = 0,
        Dp_dTsat_p_sub = 0, W_p_sub = 0, Re_p_sub = 0, QV_p_sub = 0;
  TShortString<5> SarjaDBName;
  uint8_t DBLJako = 0;
  int32_t DBLohkoNdx = 0;
  int32_t DBPutkTapa = 0;
  int32_t DBPuhID = 0;
  int32_t DBRpmNdx = 0;
  int32_t DBSVerkko = 0;
  int32_t DBYhdeLkm = 0;
  int32_t DBYhdeInLkm = 0;
  int32_t DBYhdeOutLkm = 0;
  TShortString<7> DBYhdeKoodi;
  TShortString<7> DBTukkiKoodi;
};

// Whether the record carries the number of a saved project.
inline bool IsSavedProject(const TValintaRec& rec) { return rec.Version > 0; }
// The value the before-print dialog stores after saving: the save's result
// (the project number + 1) on success, 0 for a failed save (a negative
// code).
inline int32_t SavedProjectVersion(int32_t saveResult) { return saveResult > 0 ? saveResult : 0; }

// Owns the objects of one selection record. Free (and the destructor)
// frees the notes, the element, dimension list 1, dimension list 2 and the
// accessory list, in this order.
class TValintaRecObjects {
 public:
  TValintaRecObjects();
  ~TValintaRecObjects();
  TValintaRecObjects(const TValintaRecObjects&) = delete;
  TValintaRecObjects& operator=(const TValintaRecObjects&) = delete;
  TValintaRecObjects(TValintaRecObjects&&) noexcept;
  TValintaRecObjects& operator=(TValintaRecObjects&&) noexcept;

  void Free();
  // Points the record's object fields at the objects held here.
  void Lend(TValintaRec& rec) const;

  std::unique_ptr<TErrorList> Virheet;
  std::unique_ptr<TElementti> Elementti;
  std::unique_ptr<TOrbisDBLisaVar4List> LisaVarusteet;
  std::unique_ptr<TOrbisDBMitat1> Mitat1;
  std::unique_ptr<TOrbisDBMitat2> Mitat2;
};

// ---------------------------------------------------------------------------
// The record of a result window or rating dialog.

struct TResultRec1 {
  TInputRec InputRec;
  TDefRec DefRec;
  std::string TyyppiNimi1;  // the first full designation
  std::string TyyppiNimi2;  // the second full designation
  std::string Viite;
  TValintaRec ValintaRec;
  const TIntegerList* HiddenNotes = nullptr;  // borrowed from the selection window

  // Holds the objects of ValintaRec after CopyResultRec1; empty while
  // ValintaRec only borrows.
  TValintaRecObjects Owned;
};

// Copies the input and definition records, the two designations, a deep
// copy of the selection record (owned by the destination) and the
// hidden-notes reference; the destination's Viite stays as it was. The
// objects the destination held before are freed.
void CopyResultRec1(const TResultRec1& source, TResultRec1& dest);

// ---------------------------------------------------------------------------
// Per-mode defaults of the one-phase selection window (mode 0 liquid cooler,
// 1 indirect air cooler, 2 free-convection indirect cooler). Another mode
// raises EInternalError.

void SetDefaultInputRec(int32_t mode, TInputRec& rec);
void SetDefaultDefRec(int32_t mode, TDefRec& rec);

// The definition an opened case selects with in the window mode it opens
// in: the one the project was saved with (stored) when it is of that mode,
// its allowed series being the mode's; else the mode's defaults, never the
// definition the window had for its former mode. The options copy stays
// the one the opening left in def.
void TakeDefinitionOfOpenedCase(const TDefRec& modeDefaults, const std::optional<TDefRec>& stored, TDefRec& def);

// ---------------------------------------------------------------------------
// The sort keys.

// Kinds 0..7: Hinta, TotalCost, EnergyCostPV, Ptot, Peff, T2_p, Lp_a, Dp_p.
constexpr int32_t SortKindCount = 8;
// The default digits of each kind (program-wide; the sort dialog shows and
// edits it).
extern std::array<int8_t, SortKindCount> SortDefaultDigits;

// The key of value x rounded to d digits: d > 0 significant digits, d = 0
// the nearest integer, d < 0 −d decimals; rounding half to even.
int64_t RoundedKey(double x, int32_t digits);

// ---------------------------------------------------------------------------
// The list of the alternatives of one run.

class TValintaList {
 public:
  TValintaList();
  ~TValintaList();
  TValintaList(const TValintaList&) = delete;
  TValintaList& operator=(const TValintaList&) = delete;

  // Kind and digits of levels 1, 2 and 3, as Laj_tapa1 .. Laj_kmn3.
  void SetSortLevels(uint8_t kind1, int8_t digits1, uint8_t kind2, int8_t digits2, uint8_t kind3,
                     int8_t digits3);
  void SetSortLevels(const TDefRec& def);

  // Stores a deep copy of the record; the caller keeps its record and
  // objects.
  void Add(const TValintaRec& rec);
  // Frees every stored record's objects and the record.
  void Clear();
  // A plain copy that borrows the list's objects: valid until the next
  // Clear, Put of that index or the end of the list. An index outside the
  // list raises EInternalError.
  void Get(int32_t index, TValintaRec& rec) const;
  // Overwrites the stored record's values (see the top of this file for its
  // objects).
  void Put(int32_t index, const TValintaRec& rec);
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  void Exchange(int32_t i, int32_t j);
  // The rounded key of record `index` on level 1, 2 or 3.
  int64_t GetVal(int32_t index, int32_t level) const;
  void Sort();

  int32_t ItemIndex = -1;  // the current index; -1 after every change

 private:
  struct TItem {
    TValintaRec Rec;
    TValintaRecObjects Objects;
  };
  const TItem& Item(int32_t index) const;
  void QuickSort(int32_t lo, int32_t hi, int32_t level);

  std::array<uint8_t, 3> FKinds{};
  std::array<int8_t, 3> FDigits{};
  std::vector<std::unique_ptr<TItem>> FItems;
};

// ---------------------------------------------------------------------------

// The speed-controller kind proposed for the running-cost dialog for a
// series, a fan id and a supply network; network 0 takes the network of the
// fan's catalogue entry.
uint8_t DefaultController(int32_t series, int32_t fanId, int32_t network);
