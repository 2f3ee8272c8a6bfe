#pragma once
// The user's own secondary fluids: class "MED" records of the user-medium
// database, dictionary program folder + "AkMedium.DDX", data file
// "AkMedium.PMD" in the project folder when one is set, else in the private
// folder. The object ID is the medium's number as text ("1", "2", ...).
//
// Attributes: 1622 name (31 characters), 1126 phase (0 liquid, 2 gas),
// floats 1326 mean temperature K, 1327 pressure Pa, 1328 density, 1329 cp,
// 1330 conductivity, 1331 kinematic viscosity, 1332 freezing point K, 1333
// enthalpy, 1334 critical temperature, 1335 critical pressure (the last three
// stored and read back unchanged), 1127 the pressure unit the dialogs show
// (0 kPa, 1 MPa, 2 bar). Names are stored in the code page of the language
// in use.
//
// The database is opened and closed around every count, read and write, so
// several programs take turns on one file. A write holds the file for
// update from the choice of a new number to the save, so two programs
// adding at once cannot both take the same number. A write changes the
// file as a whole (TDBCopyUpdate): a killed write leaves it as it was, and
// a write that reports success is on the disk.
#include <cstdint>
#include <span>
#include <string>

#include "PAineOm.h"

struct TMediumItem {
  std::string ObjectId;  // at most 30 characters
  TValiaineRec Rec;
  int32_t PressureUnit = 0;  // 0 kPa, 1 MPa, 2 bar
};

// Result codes.
constexpr int32_t MediumDBOpenFailed = -1305;
constexpr int16_t MediumWriteOpenFailed = -14;
constexpr int16_t MediumWriteFailed = -15;

// The write operations.
constexpr int32_t MediumOpNew = 1;
constexpr int32_t MediumOpDelete = 2;
constexpr int32_t MediumOpUpdate = 3;  // any other number updates too

std::string MediumDictionaryPath();  // program folder + "AkMedium.DDX"
// The project folder (when set) or the private folder + "/AkMedium.PMD".
std::string MediumDataPath();
// Puts the dictionary and the data file into other folders (tests); empty:
// as above.
void SetMediumDBFolders(const std::string& dictionaryFolder, const std::string& dataFolder);

// The factor of a pressure unit from Pa: 1e3 (0, kPa), 1e6 (1, MPa), 1e5
// (2, bar); kPa for any other unit.
double PressureUnitFactor(int32_t unit);
// "kPa", "MPa" or "bar".
std::string PressureUnitText(int32_t unit);

// The number of media; the data file is created when missing. -1305 when
// the database cannot be opened.
int32_t MediumCount();
// Reads the media into items (items[0] is medium item 1), never more than
// items holds: the number read, or -1305.
int32_t ReadAllMedia(std::span<TMediumItem> items);
// Stores a medium: operation 1 new (the first free number becomes its ID,
// given back in newId), 2 delete, any other update of the record objectId.
// 0; -14 when the database cannot be opened; -15 when the record cannot be
// created, found, deleted or saved.
int16_t WriteMedium(const std::string& objectId, int32_t operation, const TMediumItem& item,
                    std::string* newId = nullptr);
