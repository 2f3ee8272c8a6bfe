/*
 * Answers the program's text requests by passing the calls unchanged to the text library.
 */
#include "GlossaTextSource.h"

#include "Glossa.h"

const char* TGlossaTextSource::Str(int32_t number) { return Glossa_Str(number); }
int32_t TGlossaTextSource::SetMode(int32_t mode) { return Glossa_SetMode(mode); }
int32_t TGlossaTextSource::SelectLng(int32_t languageCode) { return Glossa_SelectLng(languageCode); }
