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
