#include "PrintForm.h"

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
