#pragma once
// The text source of the running program: the text library's calls.
#include "PUIGlob.h"

class TGlossaTextSource : public TTextSource {
 public:
  const char* Str(int32_t number) override;
  int32_t SetMode(int32_t mode) override;
  int32_t SelectLng(int32_t languageCode) override;
};
