// Shared pieces of the engine's fuzz targets.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/Messages.h"

namespace orbisfuzz {

namespace {

const TKeyLayout kLayouts[kLayoutCount] = {
    {128, 0, 1, 2, 6},   // text keys on class and object
    {128, -4, 2, 2, 4},  // numeric object IDs
    {256, 0, 2, 4, 10},  // text keys on the object alone
};

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::SetMessageSink([](const platform::Message&) { return platform::MessageResult::Ok; });
  char pattern[] = "/tmp/orbisfuzz.XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  Folder() = pattern;
}

std::string ScratchPath(const char* name) { return Folder() + "/" + name; }

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

const TKeyLayout& LayoutOf(uint8_t selector) { return kLayouts[selector % kLayoutCount]; }

}  // namespace orbisfuzz
