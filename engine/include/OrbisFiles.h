#pragma once
// Data files: handles, creating, opening, quick modes, flushing, closing,
// the records of the B-tree store and the last error.
//
// db is a file handle 0..29. A record buffer is the engine's byte layout
// (int16 length, class ID, object ID, attribute items); buffers the engine
// returns are released by the caller with oxreleaserec. Class and object
// IDs are passed as character pointers; for numeric object IDs the object
// argument points to the 4-byte integer.
#include <cstdint>

#include "OrbisApi.h"

// Creates (truncates) the data file with an empty tree; 0 or -1.
ORBIS_API int16_t oxcreatefile(int16_t db);
// Opens the file and keeps it open: mode 0 read, 1 update.
ORBIS_API int16_t oxopenfile(int16_t db, int16_t mode);
ORBIS_API int16_t oxbeginquickread(int16_t db);
ORBIS_API int16_t oxbeginquickupdate(int16_t db);
// Flushes and closes the file; 0 or the last error.
ORBIS_API int16_t oxendquick(int16_t db);
ORBIS_API int16_t oxclosefile(int16_t db);
// Writes every changed block and the header; -10 when the file is not open.
ORBIS_API int16_t oxflush(int16_t db);
// Closes the file and gives the handle another file name.
ORBIS_API int16_t oxswitchfile(int16_t db, const char* fileName);
// Closes the file and releases the handle (and a dictionary it owns).
ORBIS_API int16_t oxclosedatabase(int16_t db);
ORBIS_API int16_t oxreleasefile(int16_t db);
// The file's last error, 0 when none; -21 for a bad handle.
ORBIS_API int16_t oxgetlasterror(int16_t db);

// Records of the B-tree store. Fetch modes of oxfindrec: 0 exactly the key;
// 1 the key or the next greater; 2 the first key not below; 3 the record
// after the key; 4 the record before it. Navigation skips records that
// fail the file's filter (except mode 0).
ORBIS_API int16_t oxsaverec(int16_t db, const uint8_t* record);
// 0 deleted, 1 no such record, negative error.
ORBIS_API int16_t oxdeleterec(int16_t db, const char* classId, const char* objectId);
ORBIS_API uint8_t* oxfindrec(int16_t db, const char* classId, const char* objectId, int16_t mode);
ORBIS_API uint8_t* oxfirstrec(int16_t db);
// The record after (before) the given record's key, or after (before) the
// cursor when record is nil.
ORBIS_API uint8_t* oxnextrec(int16_t db, const uint8_t* record);
ORBIS_API uint8_t* oxprevrec(int16_t db, const uint8_t* record);
// Sets the cursor key (and class; nil clears it) for a following
// oxnextrec/oxprevrec with nil.
ORBIS_API int16_t oxseek(int16_t db, const char* classId, const char* objectId);
// 1 when the record exists, else 0 (also on any error).
ORBIS_API int16_t oxexistrec(int16_t db, const char* classId, const char* objectId);
