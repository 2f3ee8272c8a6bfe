/*
 * Replaces raised 2 and 3 in captions by superscript characters and places new labels on a print
 * form.
 */
#include "PrintForm.h"

std::string SuperscriptCaption(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    const bool digit = i + 1 < caption.size() && (caption[i + 1] == '2' || caption[i + 1] == '3');
    // In "^23^" the character after the 2 is no caret, so the text is copied unchanged.
    const bool closed = i + 2 >= caption.size() || caption[i + 2] == '^';
    if (caption[i] == '^' && digit && closed) {
      out += caption[i + 1] == '2' ? "\u00b2" : "\u00b3";
      // Skips digit and closing caret: in "m^3^/s" i goes from 1 to 3, and the loop moves on to
      // "/".
      i += i + 2 < caption.size() ? 2 : 1;
    } else {
      out += caption[i];
    }
  }
  return out;
}

TPrintLabel* TPrintForm::AddLabel(const std::string& name, int32_t left, int32_t top, const std::string& caption,
                                  const TPrintFont& font, TAlignment alignment, int32_t width) {
  TPrintLabel* label = Add<TPrintLabel>(name);
  label->Left = left;
  label->Top = top;
  label->Caption = caption;
  label->Font = font;
  label->Alignment = alignment;
  label->Width = width;
  label->Height = -font.Height;
  return label;
}
