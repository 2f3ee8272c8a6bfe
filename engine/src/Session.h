#pragma once
// Sessions on a working copy of a data file, and the file copies they make.
#include <cstdint>
#include <string>

namespace orbis {

constexpr size_t kSessionCopyChunk = 48000;

// Creates a new file exclusively: fails when the file exists already, so a
// running session of another process keeps its working copy.
int16_t CreateExclusive(const std::string& path, int* fd);
// Copies everything from one open descriptor to another from offset 0 in
// 48000-byte chunks: 0, -2 without a buffer, -1 on a short read or write.
int16_t CopyDescriptor(int from, int to);
// Replaces a data file by a copy of the source descriptor's contents: the
// copy goes to a temporary file in the same folder, which is then renamed
// over the data file. 0 or -1; the data file is unchanged on failure.
int16_t ReplaceFileWithCopy(const std::string& dataFile, int from);

}  // namespace orbis
