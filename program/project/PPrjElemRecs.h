#pragma once
// The coil element of a project file (unit POrbisDB): the element's stored
// records in the classes C01 to C14.
//
// | record                              | element 1 | element 2 | written when                  |
// |-------------------------------------|-----------|-----------|-------------------------------|
// | element record                      | C01       | C02       | always                        |
// | header and connection               | C03       | C04       | header flag                   |
// | evaporator connection               | C13       | C14       | evaporator-connection flag    |
// | distributor record                  | C07       | C08       | distributor flag              |
// | distributor items, key n + "-" + i  | C05       | C06       | the distributor has rows      |
// | condenser connections, gas half     | C09       | C11       | condenser-connection flag     |
// | condenser connections, liquid half  | C10       | C12       | after the gas half            |
//
// Element 2 is the joined element (the subcooling section of a condenser).
// Element type codes are stored as their index in StoredElementType and
// substance codes in the stored numbering (MediumNumber).
//
// Distributor items are read back in the numeric order of their index (the
// keys "n-10" sort before "n-2" in the file), and a save removes items of a
// former save that the element no longer has. An element type without a
// stored code is refused (-22) rather than stored under another type.
#include <cstdint>
#include <memory>
#include <string>

#include "PElem.h"
#include "PLiqDist.h"
#include "PYhde1.h"
#include "PYhde2.h"

// Stored value i stands for the element type code StoredElementType[i].
constexpr int32_t StoredElementTypeCount = 23;
extern const uint8_t StoredElementType[StoredElementTypeCount];
// The stored value of an element type code; -1 when it has none.
int32_t StoredElementTypeOf(int32_t typeCode);

// The stored number of a substance code (MediumNumber), 0 for a code
// without one; and the substance code of a stored number, 0 for a number
// that stands for none. The element and the input's media store them alike.
int32_t StoredSubstance(int32_t code);
uint8_t SubstanceOfStored(int32_t stored);

// The five stored records of one element.
struct TElementRecs {
  TElementtiRec Element;
  TTukkiJaYhdeRec Header;
  THoyrystinYhdeRec Evaporator;
  TLiquidDistributorRec Distributor;
  TLauhdutinYhteetRec Condenser;
};

// The records of an element (ElementtiToRecs).
TElementRecs ElementRecsOf(const TElementti& element);

// Code of a failed element record.
constexpr int16_t ElementRecordFailed = -22;

// Writes the records of element 1 or 2 under the project key into the open
// project file db: 0, or -22 at the first record that cannot be made or
// saved (records saved before it stay).
int16_t SaveElementRecs(int16_t db, int32_t elementNo, const std::string& key, const TElementRecs& recs);
// Writes an element as element 1 and, when it has a joined element, that
// one as element 2: 0 or -22.
int16_t SaveElementtiRec(int16_t db, const std::string& key, const TElementti& element);

// Reads the records of element 1 or 2 (all zeroed first): 0, or -1 when the
// element record is missing.
int16_t ReadElementRecs(int16_t db, int32_t elementNo, const std::string& key, TElementRecs* recs);
// Rebuilds element 1 with its joined element 2; nullptr when element 1's
// record is missing.
std::unique_ptr<TElementti> ReadElementti(int16_t db, const std::string& key);
