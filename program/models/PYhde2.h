#pragma once
// Gas and liquid connections of condensers.
//
// A condenser is joined to the plant by a gas connection (TKaasuYhde, sized
// for the refrigerant's vapour) and a liquid connection (TNesteYhde, sized
// for its liquid), held together as a TLauhdutinYhteet. Each side takes n
// connections (1 to 4 when the count is left open) and for each n tries the
// refrigerant pipes from the smallest up:
//
//   m = Q / ((dh_sh + r) n)            mass flow per connection
//   v = m / (rho pi/4 d^2)             above v_max: next pipe;
//                                      below v_min: no size at this n
//   dp/m = rho v^2 f / (2 d)           f = FrictionFactor(v d / nu, d, k)
//
// and takes the first pipe whose dp/m is within the allowed pressure drop
// per metre (given, or the saturation-pressure difference of an allowed
// saturation-temperature drop per metre). The header is the connection's
// size (variant 1, letter M) or one size up and at least row 3 (variant 0,
// letter N). A side can also be forced from a text: a plain text is its
// size text; "*" + variant letter + material letter ("C" copper, "F" steel)
// + pipe item names a pipe of the refrigerant tables.
#include <cstdint>
#include <memory>
#include <string>

#include "PYhde1.h"

// The selection input of one condenser connection (stored inside
// TLauhdutinYhteetRec).
struct TLauhdutinYhdeValinta {
  int32_t Tag = 0;            // 2 in a stored record
  int32_t Count = 0;          // connection count; negative: try 1 to 4
  uint8_t HeaderVariant = 0;  // 0 (N) header one size up, 1 (M) same size
  float dT_per_m = 0.0f;      // allowed saturation-temperature drop, K/m; negative: use dp_per_m
  float dp_per_m = 0.0f;      // allowed pressure drop, Pa/m
  float v_min = 0.0f;         // m/s
  float v_max = 0.0f;         // m/s
  uint8_t ElementType = 0;    // written by the element, read by no selection
  float HeaderLength = 0.0f;  // m
  uint8_t Material = 0;       // 0 copper, 1 to 3 steel
  uint8_t Refrigerant = 0;    // two-phase refrigerant code
  float T_v = 0.0f;           // dew temperature, K
  float dT_sh = 0.0f;         // superheat, K
  float Q = 0.0f;             // capacity, W
};

// The properties of the saturated refrigerant that a connection selection
// reads, taken from its two-phase state.
struct TCondenserState {
  double T_v = 0.0;    // dew temperature, K
  double p_v = 0.0;    // saturation pressures of the vapour and the liquid, Pa
  double p_l = 0.0;
  double rho_v = 0.0;  // vapour phase
  double nu_v = 0.0;
  double rho_l = 0.0;  // liquid phase
  double nu_l = 0.0;
  double dh_sh = 0.0;  // enthalpy of the superheat, J/kg
  double r = 0.0;      // latent heat, J/kg
};

// The refrigerant state of a selection input and the allowed pressure drop
// per metre: with dT_per_m not negative, the state without glide at the
// liquid offset dT_per_m and the saturation-pressure difference |p_v - p_l|;
// otherwise the state with glide and the input's dp_per_m. False when the
// input names no refrigerant (code 0).
bool CondenserStateOf(const TLauhdutinYhdeValinta& input, TCondenserState* state,
                      double* allowedDpPerM);

// Condenser connection, gas or liquid side.
class TLauhdutinYhde_0 {
 public:
  TLauhdutinYhde_0() = default;
  virtual ~TLauhdutinYhde_0() = default;
  TLauhdutinYhde_0(const TLauhdutinYhde_0&) = delete;
  TLauhdutinYhde_0& operator=(const TLauhdutinYhde_0&) = delete;

  // Takes rho and nu of the side's phase.
  virtual void SetPhase(const TCondenserState& state) = 0;
  virtual void CopyFrom(const TLauhdutinYhde_0& source);
  // A new connection of the same side holding a copy.
  virtual std::unique_ptr<TLauhdutinYhde_0> Clone() const = 0;

  // Clears sizes, input and results; the forced flag and text stay.
  void Clear();
  // Table, row count and roughness of the input's material; EInternalError
  // for a material other than 0 to 3.
  void AsetaMateriaali();
  void Select(const TLauhdutinYhdeValinta& input);
  // Valitse2 for n = 1 to 4 until one finds a size.
  void Valitse();
  // The pipe for n connections, from the refrigerant state of the input.
  void Valitse2(int32_t n);
  // The pipe search proper for n connections at a given refrigerant state;
  // EInternalError for a header variant other than 0 and 1.
  void Valitse2At(int32_t n, const TCondenserState& state, double allowedDpPerM);
  void CalcVolumeWeight();
  void Force1(int32_t count, const std::string& text, float headerLength);

  bool HasSize() const { return N > 0 && ConnectionRowNo > 0; }

  TLauhdutinYhdeValinta Input;
  std::string SizeText;
  float Volume = 0.0f;   // m³
  float Weight = 0.0f;   // kg
  float DpPerM = 0.0f;   // Pa/m
  float DtPerM = 0.0f;   // K/m
  float Velocity = 0.0f; // m/s
  int32_t ConnectionRowNo = 0;  // 0 = none
  int32_t HeaderRowNo = 0;
  int32_t N = 0;                // connections; 0 = nothing selected
  const TRefrPipeTable* Table = nullptr;
  int32_t RowCount = 0;
  double Roughness = 0.0;
  uint8_t Forced = 0;
  std::string ForcedText;
  double Rho = 0.0;
  double Nu = 0.0;
};

class TKaasuYhde : public TLauhdutinYhde_0 {
 public:
  void SetPhase(const TCondenserState& state) override;
  std::unique_ptr<TLauhdutinYhde_0> Clone() const override;
};

class TNesteYhde : public TLauhdutinYhde_0 {
 public:
  void SetPhase(const TCondenserState& state) override;
  std::unique_ptr<TLauhdutinYhde_0> Clone() const override;
};

// The stored condenser connections.
struct TLauhdutinYhteetRec {
  int32_t Version = 1;
  TLauhdutinYhdeValinta Gas;
  TLauhdutinYhdeValinta Liquid;
  std::string GasForcedText;
  std::string LiquidForcedText;
};

// Sizes forced from texts.
struct TLauhdutinYhteetForce {
  int32_t GasCount = 0;
  int32_t LiquidCount = 0;
  std::string GasText;
  std::string LiquidText;
  float HeaderLength = 0.0f;
};

class TLauhdutinYhteet {
 public:
  TLauhdutinYhteet();
  TLauhdutinYhteet(const TLauhdutinYhteet&) = delete;
  TLauhdutinYhteet& operator=(const TLauhdutinYhteet&) = delete;

  void Select(const TLauhdutinYhdeValinta& gasInput, const TLauhdutinYhdeValinta& liquidInput);
  void Force(const TLauhdutinYhteetForce& params);
  void CalcTotals();
  // Rebuilds both sides: a side with a forced text from the text, any other
  // by a new selection from its stored input.
  void FromRec(const TLauhdutinYhteetRec& rec);

  std::unique_ptr<TKaasuYhde> Gas;
  std::unique_ptr<TNesteYhde> Liquid;
  float TotalVolume = 0.0f;
  float TotalWeight = 0.0f;
};

std::unique_ptr<TLauhdutinYhteet> CopyLauhdutinYhteet(const TLauhdutinYhteet& source);
void LauhdutinYhteetToRec(const TLauhdutinYhteet& pair, TLauhdutinYhteetRec* rec);
