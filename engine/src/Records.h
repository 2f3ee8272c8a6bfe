#pragma once
// Record buffers of a data file: what the record and attribute exports
// share with the filter and member layers.
#include <cstdint>

#include "FileContext.h"
#include "RecordLayout.h"

namespace orbis {

IdLayout LayoutOf(const TFileContext& file);
// Item sizes of the file's attributes (datatypes registered in its
// dictionary), warning 101 for unknown ones.
ItemSizeFn ItemSizesOf(const TFileContext& file);

// Warning 102 for an item running past its record.
void WarnOverflow(ItemWalk walk);
// The answer of a copy that finds no value: a given buffer of a size above
// 0 gets a zero first byte; nil.
void* Absent(void* buffer, int16_t bufferSize);

// Opens a closed disk file for the length of one call (mode 0 read,
// 1 update); result is the open's outcome.
class CallOpen {
 public:
  CallOpen(int16_t db, TFileContext& file, int16_t mode);
  ~CallOpen();
  CallOpen(const CallOpen&) = delete;
  CallOpen& operator=(const CallOpen&) = delete;
  int16_t result = 0;

 private:
  int16_t db_;
  bool opened_ = false;
};

// Allocates a record buffer of the given length (counted by the monitor).
uint8_t* AllocateRecord(size_t length);

}  // namespace orbis
