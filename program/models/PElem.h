#pragma once
// Coil elements: the finned-tube block of one coil. TElementti holds the
// tube and fin geometry, the circuiting, the areas, volumes and weights that
// follow, the fin efficiency and the resistance chain of the air side; one
// subclass per element family supplies the constants and the air-side
// regressions (PElemY5 and the other family units).
//
// Lengths are metres, areas m², resistances m²K/W, coefficients W/m²K,
// pressure drops Pa, weights kg and volumes m³. After every geometry,
// circuiting or fin-pitch change the element is consistent: total tubes =
// rows × tubes per row, depth = rows × s2, circuited = circuits × tubes per
// circuit, and every derived area, D_h and resistance belongs to the current
// fin-pitch code.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PTypes.h"

// Element type codes.
enum : uint8_t {
  etY1_CA = 0, etY1_ZA = 1, etY1_SA = 2, etY2_CA = 3,
  etY3_CAT_XH = 4, etY3_CAT = 5, etY3_CA_XH = 6, etY3_CA = 7, etY3_CAEpo_XH = 8, etY3_CAEpo = 9,
  etY4_CA = 10, etY5_CA = 11, etY5_CA_XH = 12, etY5_CA_Wev = 13, etY5_CA_Wev_XH = 14,
  etY5_CAEpo = 15, etY5_CAEpo_XH = 16, etY5_CAT = 17, etY5_CAT_XH = 18,
  etU1_ZZ = 19, etU2_ZZ = 20, etTesti = 21, etYK = 22,
};
constexpr int kElementTypeCount = 23;

// Designation of an element type code (0 to 22), "" for others.
std::string ElementDesignation(int code);

// Fin pitch in metres of a fin-pitch code (0 to 153) as the single-precision
// table holds it, converted on use; -1 for codes without a pitch.
float FinPitchTableValue(int code);
double FinPitch(int code);

// Inner tube diameter (m) by element type code.
double InnerDiameterOfType(int code);

// Air-side correction factors by correction set (0, 1, 2): the element
// factor by type code 0 to 18 and the fin factor by fin-pitch code 1 to 105;
// the U families have tables of their own (type 19 to 21, fin 16 to 146).
float ElementCorrection(int set, int typeCode);
float FinCorrection(int set, int finCode);
float UElementCorrection(int set, int typeCode);
float UFinCorrection(int set, int finCode);

// 4 h b s2 / (2 f s1 s2 + π d (h - f d / 2)).
double HydraulicDiameter(double h, double b, double s1, double s2, double d, double f);

// Numbered element errors.
class EElemException : public EKDGeneralError {
 public:
  using EKDGeneralError::EKDGeneralError;
};
// Fin-pitch code not allowed (202).
class ELaitonLJako : public EElemException {
 public:
  ELaitonLJako() : EElemException(202) {}
};
// Circuiting not possible (203 not positive, 204 more than the free tubes).
class ELaitonPutkitus : public EElemException {
 public:
  explicit ELaitonPutkitus(int32_t n) : EElemException(n) {}
};

// The outputs of AlfaU_tod besides α.
struct TAlfaTerms {
  double R_w = 0;        // wall resistance
  double R_c = 0;        // contact resistance
  double R_fin = 0;      // fin resistance
  double R_sum = 0;      // R_w + R_c + R_fin
  double R_f = 0;        // fouling resistance
  double InvAlfa = 0;    // 1/α
  double InvAlfaRf = 0;  // 1/α + R_f
  int32_t Status = 0;
};

class TTukkiJaYhde;
class THoyrystinYhde;
class TLiquidDistributorList;
class TLauhdutinYhteet;
struct TLauhdutinYhdeValinta;

// What a header selection of a liquid coil is given.
struct TElementHeaderParams {
  int32_t Count = 0;        // connections
  uint8_t Material = 0;
  double L = 0;             // header length
  double q = 0;             // volume flow
  double nu = 0;
  double rho = 0;
  double DpLimit = 0;       // allowed pressure drop per metre
  double VLimit = 0;        // allowed velocity
};

// What an evaporator-connection selection is given.
struct TElementEvaporatorParams {
  int32_t Count = 0;          // 1 direct expansion, 2 flooded evaporation
  int32_t Direction = 1;      // the element's circuiting direction
  double Q = 0;               // capacity, W
  double T = 0;               // dew temperature, K
  uint8_t Refrigerant = 0;
  uint8_t Material = 0;
  double L = 0;               // header length
};

class TElementti {
 public:
  virtual ~TElementti();
  TElementti(const TElementti&) = delete;
  TElementti& operator=(const TElementti&) = delete;

  // Virtual operations.
  virtual void SetLJ(uint8_t code);
  virtual int32_t TubesPerRowFromHeight(double height);
  virtual void SetGeometry(int32_t tubesPerRow, int32_t rows, double finnedLength, int32_t rowsInUse,
                           int32_t reservedPerUsedRow, int32_t otherReserved, uint8_t finCode,
                           bool keepTubesPerCircuit);
  // Air-side conductance per unit outer area including fouling, fin,
  // contact and wall resistances.
  virtual double AirSideU(int32_t& status, double w, double Pr, double lambda, double nu);
  // The family's air-side coefficient α; fills the resistance chain.
  virtual double AlfaU_tod(TAlfaTerms& terms, double w, double Pr, double lambda, double nu) = 0;
  virtual double dp_ilma(double w, double rho, double nu);
  virtual double dpN_ilma(double w);
  virtual void CalcWeights(int32_t connectionCount);
  virtual void AccessoryCheck(int32_t code, TErrorList& errors);
  virtual void FinalCheck(TErrorList& errors);

  void SetGeometryFromHeight(int32_t rows, int32_t rowsInUse, double finnedLength, double height,
                             int32_t reservedPerUsedRow, int32_t otherReserved, uint8_t finCode,
                             bool keepTubesPerCircuit);

  // Circuiting.
  int32_t FreeTubes() const;
  void SetCircuits(int32_t circuits);
  void SetTubesPerCircuit(int32_t tubesPerCircuit);
  void SetCircuiting(int32_t circuits, int32_t tubesPerCircuit);
  double CircuitedFraction() const;

  // Inner volume with the given connection count (-1: the first total).
  double InnerVolume(int32_t connectionCount);

  bool IsAllowedFinCode(uint8_t code) const;

  // Connections. Every selection first frees the connection objects it does
  // not use. SelectHeaders returns whether a header was found.
  bool SelectHeaders(const TElementHeaderParams& params);
  void SelectEvaporatorConnection(const TElementEvaporatorParams& params);
  void SelectCondenserConnections(TLauhdutinYhdeValinta& gasInput, TLauhdutinYhdeValinta& liquidInput);
  void SetCondenserConnections(int32_t gasCount, int32_t liquidCount, const std::string& liquidText,
                               const std::string& gasText, float headerLength);
  void CopyConnectionsToJoined();
  void FreeConnections();
  void SetConnectionTotal(int32_t n);
  void SelectS1Connection();
  void SetDistributorLoad(float x);

  // 1. codes and materials
  uint8_t ElemTyyppi = 0;
  uint8_t TubeMaterial = 0;   // 0 copper, 1 galvanised steel, 2 and 3 steel grades
  uint8_t InnerGrooved = 0;   // 1 for the "XH" elements
  uint8_t Coating = 0;        // 0 none, 1 epoxy fins, 2 hot-dip galvanised
  // 2. materials and items
  double FinDensity = 0;
  std::string FinItem;
  double TubeMassPerMetre = 0;
  std::string TubeItem;
  // 3. tube layout
  bool Staggered = true;
  double s1 = 0;  // transverse tube pitch (along the height)
  double s2 = 0;  // row pitch (along the air flow)
  // 4. fins
  double ThinFin = 0;
  double ThickFin = 0;
  uint8_t ThickFinFromCode = 0;  // codes below it use the thin fins
  double FinSurfaceFactor = 1;
  double t = 0;                  // current fin thickness
  double MaxCollar = 0;
  double Collar = 0;
  double BareLength = 0;
  // 5. fin pitch
  uint8_t FinCode = 0;
  int32_t FinsPerTube = 0;
  std::vector<uint8_t> AllowedFinCodes;
  // 6. tube
  double d_i0 = 0, d_o0 = 0, d_i = 0, d_o = 0, d_c = 0;
  double Roughness = 0;
  double BendLength = 0;
  double InnerCrossSection = 0;
  double BendCrossSection = 0;
  // 7. block
  double L = 0, H = 0, Depth = 0;
  int32_t TubesPerRow = 0, Rows = 0, RowsInUse = 0, ReservedPerUsedRow = 0, TotalTubes = 0,
          OtherReserved = 0, Circuits = 0, TubesPerCircuit = 0, LeftOverTubes = 0, TubesOutside = 0,
          CircuitedTubes = 0;
  // 8. areas
  double CircuitTubeLength = 0, BendLossSum = 0, FaceArea = 0, A_o = 0, ActiveArea = 0, A_i = 0;
  double FinAreaPerPitch = 0, PrimaryAreaPerPitch = 0, FinArea = 0, PrimaryArea = 0;
  double TubeOuterAreaPerPitch = 0, OuterAreaPerPitch = 0, WallAreaPerPitch = 0, InnerAreaPerPitch = 0;
  double AreaRatio = 0;
  // 9. air side
  uint8_t CorrectionSet = 0;
  double R_f = 0;
  double FreeSpacing = 0, FreeWidth = 0, InvFreeFlowRatio = 0, D_h = 0;
  double C = 0, n = 0;
  double LambdaFin = 0, LambdaTube = 0;
  double r2 = 0;
  double R_c = 0, R_w = 0;
  // 10. circuiting and joined element
  float DistributorLoad = 0;
  uint8_t InactiveReservedTubes = 0;
  std::unique_ptr<TElementti> Joined;
  uint8_t FPutkitusTapa = 0;   // 0 counter-flow, 1 parallel flow, 2 cross-flow
  int32_t FPutkitusSuunta = 1;
  uint8_t StoredFlag1 = 0, StoredFlag2 = 0;
  // 11. connections
  std::unique_ptr<TTukkiJaYhde> Tukki;
  std::unique_ptr<THoyrystinYhde> HoyrystinYhde;
  std::unique_ptr<TLiquidDistributorList> Jakajat;
  std::unique_ptr<TLauhdutinYhteet> LauhdutinYhteet;
  std::string ConnectionText1, ConnectionText2;
  int32_t ConnectionTotal1 = 0, ConnectionTotal2 = 0;
  double TotalWeight = 0, TubeWeight = 0, FinWeight = 0;

  // Air-side correction factors of the current element and fin code.
  virtual double ElementFactor() const;
  virtual double FinFactor() const;

 protected:
  TElementti();
  // The end of every family constructor: derived tube quantities, the fin
  // radius r2 and the first allowed fin-pitch code.
  void InitElement();
  // Mass per metre of a tube of the given density from d_o0 and d_i0.
  double TubeMass(double density) const;
  // Common end of AlfaU_tod: fin efficiency and resistance chain for α.
  double FinishAlfa(TAlfaTerms& terms, double alfa) const;
  // Recomputes what follows the circuiting.
  void AfterCircuiting();
  void UpdateAreas();
  void UpdateActiveArea();
  void RequireAllowedFinCode(uint8_t code) const;
  // The connection objects' share of the weights and the inner volume
  // (with none of them present, the first connection total becomes 0).
  void AddConnectionWeights(int32_t connectionCount);
  double ConnectionVolume(int32_t connectionCount);
  double CondenserConnectionVolume() const;
  // The air's viscosity factor of the pressure drop, (1.5086e-5 / nu)^0.25;
  // a fan's operating-point search asks for it at one viscosity again and
  // again, so the last one is kept.
  double ViscosityFactor(double nu);

 private:
  double FViscosityNu = std::numeric_limits<double>::quiet_NaN();  // no nu matches before the first
  double FViscosityFactor = 0;
};

// A deep copy: geometry, circuiting, connections, the joined element, the
// distributor load and texts; the weights are recomputed.
std::unique_ptr<TElementti> CopyElementti(const TElementti& source);
// The target takes copies of the source's connection objects (header and
// connection, evaporator connection, distributors, condenser connections),
// their counts, the distributor load and the connection texts, in place of
// its own; its joined element and weights are left as they are.
void CopyConnections(const TElementti& source, TElementti& target);

// The stored element record.
struct TElementtiRec {
  int32_t Version = 7;
  uint8_t PutkitusTapa = 0;
  int32_t PutkitusSuunta = 0;
  uint8_t Flag1 = 0;
  uint8_t Flag2 = 0;
  uint8_t HasHeader = 0;
  uint8_t HasEvaporatorConnection = 0;
  uint8_t HasDistributors = 0;
  uint8_t HasCondenserConnections = 0;
  float DistributorLoad = 0;
  int32_t ConnectionTotal1 = 0;
  int32_t ConnectionTotal2 = 0;
  uint8_t InactiveReservedTubes = 0;
  uint8_t HasJoined = 0;
  uint8_t ElemTyyppi = 0;
  uint8_t CorrectionSet = 0;
  double FoulingResistance = 0;  // written as 0
  double L = 0;
  int32_t TubesPerRow = 0;
  int32_t Rows = 0;
  int32_t RowsInUse = 0;
  int32_t ReservedPerUsedRow = 0;
  int32_t OtherReserved = 0;
  uint8_t FinCode = 0;
  int32_t Circuits = 0;
  int32_t TubesPerCircuit = 0;
};

struct TTukkiJaYhdeRec;
struct THoyrystinYhdeRec;
struct TLiquidDistributorRec;
struct TLauhdutinYhteetRec;

// The element and its companion records; an absent object gives a zeroed
// record.
void ElementtiToRecs(const TElementti& element, TElementtiRec* rec, TTukkiJaYhdeRec* header,
                     TLiquidDistributorRec* distributors, TLauhdutinYhteetRec* condenser,
                     THoyrystinYhdeRec* evaporator);
std::unique_ptr<TElementti> ElementtiFromRecs(const TElementtiRec& rec, const TTukkiJaYhdeRec& header,
                                              const THoyrystinYhdeRec& evaporator,
                                              const TLiquidDistributorRec& distributors,
                                              const TLauhdutinYhteetRec& condenser);

// Creates the element of a type code with its correction set and air-side
// fouling resistance. A code without a class raises EInternalError.
std::unique_ptr<TElementti> CreateElementti(int typeCode, int correctionSet, double foulingResistance);

// The family units register their creators here.
using TElementCreator = std::function<std::unique_ptr<TElementti>()>;
void RegisterElementClass(int typeCode, TElementCreator creator);
bool HasElementClass(int typeCode);
