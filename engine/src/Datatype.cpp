// Attribute datatypes and their item sizes.
#include "Datatype.h"

#include <cstdio>
#include <cstdlib>

#include "Dictionary.h"
#include "Errors.h"
#include "DebugLog.h"
#include "Orbis.h"

namespace orbis {

// Derives an attribute's datatype from its number alone and the item size from that type.
// DatatypeOfNumber maps the number modulo 1000 to a type: 2105 gives 105 and so int16, while 2650
// is structured and stays its own type. Sizes come from the built-in table first and then from the
// types registered in a dictionary. The wrappers with a warning go on after it, with the number
// itself as type or 0 as size.
int32_t DatatypeOfNumber(int32_t attribute, bool* unknown) {
  int32_t a = std::abs(attribute);
  if (unknown) *unknown = false;
  if (a < 1000) return a;
  int32_t m = a % 1000;
  if (m < 50) return kTypeByte;
  if (m >= 100 && m < 200) return kTypeInt16;
  if (m >= 200 && m < 250) return kTypeInt32;
  if (m >= 250 && m < 300) return kTypeDate;
  if (m >= 300 && m < 400) return kTypeFloat;
  if (m >= 400 && m < 450) return kTypeDouble;
  if (m >= 450 && m < 500) return kTypePoint;
  if (m >= 500 && m < 600) return kTypeText;
  if (m >= 600 && m < 900) return a;
  if (unknown) *unknown = true;
  return a;
}

int16_t BuiltinDatatypeSize(int32_t type) {
  switch (std::abs(type)) {
    // kTypeFixedText is left to the default and gives 0, since its length differs from one
    // dictionary entry to the next.
    case kTypeText:
    case kTypeByte: return 1;
    case kTypeInt16: return 2;
    case kTypeInt32:
    case kTypeDate:
    case kTypeFloat: return 4;
    case kTypeDouble: return 8;
    case kTypePoint: return 12;
    default: return 0;
  }
}

bool IsStructuredAttribute(int32_t attribute) {
  int32_t a = std::abs(attribute);
  // 2650 qualifies, 650 does not: below 1000 a number is a datatype or a structure member.
  return a >= 1000 && a % 1000 >= 600 && a % 1000 < 900;
}

int32_t DatatypeOf(int32_t attribute) {
  bool unknown = false;
  int32_t type = DatatypeOfNumber(attribute, &unknown);
  if (unknown) {
    char text[64];
    std::snprintf(text, sizeof text, "Uknown attributetype %hd", static_cast<short>(type));
    ShowWarning(101, text);
  }
  return type;
}

int16_t DatatypeSize(int16_t dictionary, int32_t type) {
  // Built-in sizes win, so registering another size for such a type has no effect here.
  int16_t size = BuiltinDatatypeSize(type);
  if (size > 0) return size;
  if (RegisteredDatatypeSize(dictionary, static_cast<int16_t>(std::abs(type)), &size)) return size;
  char text[64];
  std::snprintf(text, sizeof text, "Uknown attributetype %hd !?!", static_cast<short>(std::abs(type)));
  ShowWarning(101, text);
  return 0;
}

int16_t AttributeItemSize(int16_t dictionary, int32_t attribute) {
  return DatatypeSize(dictionary, DatatypeOf(attribute));
}

}  // namespace orbis

ORBIS_API int16_t ddx_getdatatype(int16_t attribute) {
  return static_cast<int16_t>(orbis::DatatypeOf(attribute));
}

ORBIS_API int16_t ddx_datatypesize(int16_t dictionary, int16_t type) {
  return orbis::DatatypeSize(dictionary, type);
}

ORBIS_API int16_t ddx_attitemsize(int16_t dictionary, int16_t attribute) {
  return orbis::AttributeItemSize(dictionary, attribute);
}
