#pragma once
// A selection result as the designation builders see it: a Y5 element of
// 1800 x 700 mm, 4 rows, fin pitch 4.5 mm (code 30), 9 circuits of 8 tubes
// with 8 tubes left over, optionally with headers and a subcooling section,
// held by the record's owner.
#include <memory>
#include <string>

#include "PElem.h"
#include "PLCGlob.h"
#include "PYhde1.h"

namespace typecode_fixture {

constexpr uint8_t kFinCode = 30;  // 4.5 mm

inline std::unique_ptr<TElementti> Y5Element() {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(20, 4, 1.8, 4, 0, 0, kFinCode, false);
  e->SetCircuiting(9, 8);
  return e;
}

// Headers with the given connection total (the joined element included)
// and size text. The element's own total is set apart from it (8), so a
// designation shows which of the two it reads.
inline void AddHeaders(TElementti& e, int32_t connectionTotal, const std::string& sizeText) {
  e.Tukki = std::make_unique<TTukkiJaYhde>();
  e.Tukki->SizeText = sizeText;
  e.ConnectionTotal1 = 8;
  e.ConnectionTotal2 = connectionTotal;
}

// A subcooling section of 4 tubes per row, 2 circuits of 6 tubes, 4 left
// over.
inline void AddSubcooling(TElementti& e) {
  auto sub = CreateElementti(etY5_CA, 0, 0.0);
  sub->SetGeometry(4, 4, 1.8, 4, 0, 0, kFinCode, false);
  sub->SetCircuiting(2, 6);
  e.Joined = std::move(sub);
}

// Input and selection record of one alternative with its objects.
struct TCase {
  TInputRec Input;
  TValintaRec Rec;
  TValintaRecObjects Objects;

  TCase() {
    Objects.Elementti = Y5Element();
    Objects.Lend(Rec);
  }
  TElementti& Element() { return *Objects.Elementti; }
  // Lends the objects again after one of them was replaced.
  void Relend() { Objects.Lend(Rec); }
};

}  // namespace typecode_fixture
