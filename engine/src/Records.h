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

// Allocates a record buffer of the given length (counted by the monitor).
uint8_t* AllocateRecord(size_t length);

}  // namespace orbis
