#pragma once
// Record buffers, attribute values, filters and class-member iteration.
// db is a data file handle; records the engine hands out are released with
// oxreleaserec, values it allocated with oxreleaseatt.
#include "OrbisApi.h"

// Records and identifiers.
ORBIS_API uint8_t* oxcreaterec(int16_t db, const char* classId, const char* objectId);
ORBIS_API int16_t oxresetrec(int16_t db, uint8_t* record);
ORBIS_API uint8_t* oxcopyrec(const uint8_t* record);
ORBIS_API int16_t oxequalrecs(const uint8_t* a, const uint8_t* b);
ORBIS_API uint8_t* oxreleaserec(uint8_t* record);
ORBIS_API void* oxreleaseatt(void* value);
ORBIS_API int16_t oxsetID(int16_t db, uint8_t* record, const char* classId, const char* objectId);
ORBIS_API int16_t oxgetID(int16_t db, const uint8_t* record, char* classId, char* objectId);
ORBIS_API int16_t oxismember(int16_t db, const uint8_t* record, const char* classId);
// Object ID output: at least O + 1 bytes (12 for numeric IDs).
ORBIS_API int16_t oxobjIDtosz(int16_t db, const char* objectId, char* text);
ORBIS_API int16_t oxobjIDfromsz(int16_t db, char* objectId, const char* text);
ORBIS_API int32_t oxgetnrecs(int16_t db);
ORBIS_API int32_t oxgetuserversID(int16_t db);
ORBIS_API int16_t oxgetIDtype(int16_t db);
ORBIS_API int16_t oxgetddx(int16_t db);
ORBIS_API int16_t oxfileisopen(int16_t db);
// File name output: at least 129 bytes.
ORBIS_API int16_t oxgetfilename(int16_t db, char* name);
// The user block: the newer build does nothing and returns -1; the older
// build reads and writes it right after the file header.
ORBIS_API int16_t oxwriteuserblock(int16_t db, void* buffer, int16_t length);
ORBIS_API int16_t oxreaduserblock(int16_t db, void* buffer, int16_t length);

// Attribute values of a record in memory.
ORBIS_API int16_t oxinsertatt(int16_t db, uint8_t** record, int16_t attribute, const void* values,
                              int16_t count);
ORBIS_API int16_t oxremoveatt(int16_t db, uint8_t** record, int16_t attribute);
ORBIS_API void* oxcopyatt(int16_t db, const uint8_t* record, int16_t attribute, int16_t* count,
                          void* buffer, int16_t bufferSize);
ORBIS_API void* oxcopyfirstatt(int16_t db, const uint8_t* record, int16_t* attribute, int16_t* count,
                               void* buffer, int16_t bufferSize);
ORBIS_API void* oxcopynextatt(int16_t db, const uint8_t* record, int16_t* attribute, int16_t* count,
                              void* buffer, int16_t bufferSize);

// Attribute values of a stored record.
ORBIS_API void* oxfindatt(int16_t db, const char* classId, const char* objectId, int16_t attribute,
                          int16_t* count, void* buffer, int16_t bufferSize);
ORBIS_API int16_t oxsaveatt(int16_t db, const char* classId, const char* objectId, int16_t attribute,
                            const void* values, int16_t count);
ORBIS_API int16_t oxdeleteatt(int16_t db, const char* classId, const char* objectId, int16_t attribute);

// Filters and members.
ORBIS_API int16_t oxsetfilter(int16_t db, int16_t attribute, const char* op, const void* value,
                              int16_t valueLength);
ORBIS_API int16_t oxresetfilter(int16_t db);
ORBIS_API uint8_t* oxfirstmember(int16_t db, const char* classId);
ORBIS_API uint8_t* oxnextmember(int16_t db, const uint8_t* record);
ORBIS_API uint8_t* oxprevmember(int16_t db, const uint8_t* record);
