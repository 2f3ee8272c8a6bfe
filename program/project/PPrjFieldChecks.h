#pragma once
// What a project file must hold to be read: the records it may have, the
// attribute items of each, and the values every stored field can take. A
// file that fails any check is damaged (or not a project file of this
// program) and is refused as a whole.
//
// Records. Every record of the file belongs to one of the project's
// classes and is keyed by the project key (the distributor items by the
// key + "-" + a number); the walk over the file meets as many records as
// its header counts and ends without an engine error, and a search by its
// key finds each record it meets (the index leads to it).
//
// Attribute items. Each record holds only the attributes its class is
// written with, each once, in the item layout the writer lays down (a
// count field only for texts and for arrays of more than one value), with
// a count its field can have, and the items fill the record exactly. The
// attributes the writer always writes must be there, except those a
// reader is told to do without (SaveName 1600, the sound bands 1623 and
// 1624): texts and member lists are left out when they are empty. The
// check walks the item headers itself, so a damaged item is refused
// before the engine would take it apart (and warn about it).
//
// Values. How the ranges are read here:
// - a field that a selection window or dialog edits may hold what any of
//   the windows lets the user enter (the widest limits of the windows'
//   edits), in the stored unit (temperatures in K, capacities in W,
//   pressures in Pa);
// - a capacity, temperature or unit field that a window family leaves at
//   its default may also hold 0 (temperatures) or -1 (the capacity not
//   asked for);
// - enumerations hold their listed codes, flags 0 or 1, byte fields 0 to
//   255, substance codes their stored numbers 0 to 39, supply networks 0
//   to 7 (7 being what a save stores for a network outside the table);
// - the remaining numbers are finite and of the size their meaning allows
//   (factors above 0, flows and prices not negative, the observation point
//   within 10 km);
// - texts hold no control characters.
// The coil element's values are checked where the element is rebuilt
// (its geometry and type).
#include <cstdint>
#include <string>
#include <vector>

struct TInputRec;
struct TDefRec;

// One attribute of a class: its number, the counts its item may have and
// whether the writer always writes it.
struct TAttShape {
  int16_t Number = 0;
  int16_t MinCount = 1;
  int16_t MaxCount = 1;
  bool Required = true;
};

// The attributes of a project class; nullptr for a class that a project
// file does not hold.
const std::vector<TAttShape>* ProjectClassShape(const std::string& classId);

// Whether a record of the open project file holds its items as the
// writer lays them down for the class's shape.
bool RecordShapeSound(int16_t db, const uint8_t* record, const std::vector<TAttShape>& shape);

// Walks every record of the open project file (see the top): true when
// the file is sound; the project key (the key of its input record) out.
bool ProjectFileSound(int16_t db, std::string* key);

// The name of the first field of the input record whose value fails its
// check; empty when every field passes.
std::string UnsoundInputField(const TInputRec& input);
// The same for the definition record.
std::string UnsoundDefinitionField(const TDefRec& def);

// Whether a stored member list is strictly ascending with every member in
// lo..hi.
bool MembersSound(const std::vector<int16_t>& members, int32_t lo, int32_t hi);
