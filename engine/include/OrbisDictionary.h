#pragma once
// Dictionary files and the dictionary API: handles 0..29; a bad handle
// reports -27 "Erroneous databasehandle".
#include "OrbisApi.h"

// Where ddx_fillattlist and ddx_fillclasslist put their symbols: a list
// (combo flag 0) or combo box (flag 1) of the caller's.
struct OxListTarget {
  void* context;
  void (*clear)(void* context, int16_t combo);
  void (*add)(void* context, int16_t combo, const char* text);
};

// A new empty dictionary handle (no tables, editing flag 0), or -1.
ORBIS_API int16_t ddx_createdatabase(const char* name, int16_t blockSize, int16_t idKind,
                                     int16_t keyKind, int16_t classLength, int16_t objectLength,
                                     int32_t userVersion);
// Reads a dictionary file; mode 1 editing, 0 binary. The handle or negative.
ORBIS_API int16_t ddx_opendatabase(const char* path, int16_t mode);
// Frees the dictionary; 0 (a bad handle is ignored).
ORBIS_API int16_t ddx_releasedatabase(int16_t dictionary);
// Writes the dictionary file in version 12; 0 or -1.
ORBIS_API int16_t ddx_savedatabase(int16_t dictionary, const char* path);
// Registers or updates a datatype; 0, -1 out of memory, -21 bad dictionary.
ORBIS_API int16_t ddx_registerdatatype(int16_t dictionary, int16_t type, int16_t size);
// A file context with the dictionary's key layout (the dictionary stays the
// caller's); a nil path makes a virtual data file. The file handle or negative.
ORBIS_API int16_t ddx_initfile(int16_t dictionary, const char* path, int16_t buffers, int16_t unused);
// Dictionary and data file in one call; the file handle or negative.
ORBIS_API int16_t oxopendatabase(const char* dictionaryPath, const char* dataPath, int16_t create);
// Pending password for the next dictionary read.
ORBIS_API int16_t ddx_initpassword(const char* password);
#if !defined(ORBIS_OLDER_BUILD)
// Sets (or with an empty text clears) the edit password; 0 or -1.
ORBIS_API int16_t ddx_setpassword(int16_t dictionary, const char* password);
#endif
ORBIS_API int16_t ddx_getIDinfo(int16_t dictionary, int16_t* idKind, int16_t* keyKind,
                                int16_t* classLength, int16_t* objectLength);
// Symbol look-ups (editing mode only). Symbol outputs take at least 22 bytes.
ORBIS_API int16_t ddx_attsymboltoID(int16_t dictionary, const char* symbol);
ORBIS_API char* ddx_attIDtosymbol(int16_t dictionary, int16_t attribute, char* symbol);
ORBIS_API char* ddx_classIDtosymbol(int16_t dictionary, const char* classId, char* symbol);
// Class ID output: at least C + 1 bytes (5 is always enough).
ORBIS_API char* ddx_classsymboltoID(int16_t dictionary, const char* symbol, char* classId);
ORBIS_API int16_t ddx_getmethodlist(int16_t dictionary, const char* classId, char* text, int16_t size);
// Method text outputs: at least 14 bytes each.
ORBIS_API int16_t ddx_getmethodinfo(int16_t dictionary, const char* name, char* text1, char* text2);
// File-dialog filter "name|name|"; output at least 30 bytes.
ORBIS_API int16_t ddx_makemask(int16_t dictionary, char* text);
ORBIS_API int16_t ddx_fillattlist(int16_t dictionary, OxListTarget* list, int16_t combo);
ORBIS_API int16_t ddx_fillclasslist(int16_t dictionary, OxListTarget* list, int16_t combo);
// The dictionary in memory (an orbis::TDictionary), for an editing tool.
ORBIS_API void* ddx_getdbptr(int16_t dictionary);

// Datatype queries (of the record family, listed with the dictionary).
ORBIS_API int16_t ddx_getdatatype(int16_t attribute);
ORBIS_API int16_t ddx_datatypesize(int16_t dictionary, int16_t type);
ORBIS_API int16_t ddx_attitemsize(int16_t dictionary, int16_t attribute);
