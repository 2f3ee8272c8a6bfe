#pragma once
// Attribute datatypes. An attribute number carries its datatype in the
// number modulo 1000; numbers below 1000 are datatypes themselves.
//
//   code  meaning                                  item size
//   200   text, one byte per character             1
//   201   fixed-length text member of a structure  from the dictionary entry
//   210   byte                                     1
//   211   int16                                    2
//   212   int32                                    4
//   214   date: byte day, byte month, int16 year   4
//   215   32-bit float                             4
//   216   64-bit float                             8
//   217   point: three 32-bit floats X, Y, Z       12
//   600-899 (and attribute numbers of that class) structured types
//          registered from the dictionary
#include <cstdint>

namespace orbis {

enum : int16_t {
  kTypeText = 200,
  kTypeFixedText = 201,
  kTypeByte = 210,
  kTypeInt16 = 211,
  kTypeInt32 = 212,
  kTypeDate = 214,
  kTypeFloat = 215,
  kTypeDouble = 216,
  kTypePoint = 217,
};

// Datatype of an attribute number, sign ignored. Sets *unknown when the
// number falls in a range without a datatype (the number itself is then
// returned).
int32_t DatatypeOfNumber(int32_t attribute, bool* unknown);
// Item size of a built-in datatype; 0 when the type is not built in.
int16_t BuiltinDatatypeSize(int32_t type);

// The same with warning 101 shown for an unknown number or type. Registered
// types are looked up in the given dictionary (a negative handle: none).
int32_t DatatypeOf(int32_t attribute);
int16_t DatatypeSize(int16_t dictionary, int32_t type);
int16_t AttributeItemSize(int16_t dictionary, int32_t attribute);

// True for an attribute number whose datatype is itself and is not built
// in: a structured attribute.
bool IsStructuredAttribute(int32_t attribute);

}  // namespace orbis
