#pragma once
// The handle table of data-file contexts (handles 0..29) and the setting up
// of a context from a dictionary's key layout.
#include <cstdint>

#include "FileContext.h"

namespace orbis {

// The context behind a handle, nullptr when the handle names none.
TFileContext* FileContextOf(int16_t db);
// As FileContextOf, but a bad handle shows "Erroneous filehandle".
TFileContext* CheckFileHandle(int16_t db);

// Sets up a context with the given key layout; the handle or a negative
// error (-8 no free handle, -2 out of memory, -5 name above 128 characters,
// -6 unusable key layout or block size). A nil name makes a virtual data
// file named "VIRTUAL". The file is neither opened nor created.
int16_t CreateFileContext(int16_t dictionary, const char* fileName, int16_t blockSize, int16_t idKind,
                          int16_t keyKind, int16_t classIdLength, int16_t objectIdLength,
                          int16_t requestedBuffers, int32_t userVersion, bool ownsDictionary);

// Closes the file, deletes a running session's working copy, frees the
// context (releasing its dictionary when it owns it) and empties the slot.
int16_t ReleaseFileContext(int16_t db);

// (Re)allocates the block buffers of every slot at the given block size.
bool AllocateSlotBuffers(TFileContext& file, int16_t blockSize);

// Counts for the debug monitor.
int CountFileContexts();
int CountOpenFiles();
// Calls fn for every context in use, in handle order.
template <typename Fn>
void ForEachFileContext(Fn fn) {
  for (int16_t db = 0; db < kMaxFiles; ++db) {
    if (TFileContext* file = FileContextOf(db)) fn(db, *file);
  }
}

// Releasing a dictionary that a context owns goes through this hook,
// installed by the dictionary layer.
using TDictionaryRelease = void (*)(int16_t dictionary);
void SetDictionaryRelease(TDictionaryRelease release);

}  // namespace orbis
