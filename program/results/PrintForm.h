#pragma once
// A print form: the hidden window a printed sheet is laid out on, kept as a
// flat list of its components in creation order on a grid of design units
// (595 x 836 for a portrait sheet, one unit a point). The layout paints its
// visible controls onto a canvas; the sheets fill its labels first and find
// them by name.
//
// A label's font height is negative, the character height in design units:
// a font of N points is N units high.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

enum class TAlignment { LeftJustify, RightJustify, Center };
enum class TShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };
enum class TBevelStyle { Lowered, Raised };
enum class TBevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class TFontPitch { Default, Variable, Fixed };
enum class TPrintControlKind { Label, Shape, Image, Bevel, Other };

struct TPrintFont {
  std::string Name = "Arial";
  int32_t Height = -10;
  TColor Color = clBlack;
  uint32_t Style = 0;  // fsBold ... bits
  TFontPitch Pitch = TFontPitch::Default;
};

// A black font of the face at size points.
inline TPrintFont SheetFont(const char* name, int32_t size, uint32_t style = 0) {
  return {name, -size, clBlack, style};
}

// Any component of the form; those that are not controls are never drawn.
class TPrintComponent {
 public:
  virtual ~TPrintComponent() = default;
  virtual bool IsControl() const { return false; }
  std::string Name;
};

class TPrintControl : public TPrintComponent {
 public:
  bool IsControl() const override { return true; }
  virtual TPrintControlKind Kind() const { return TPrintControlKind::Other; }
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
};

class TPrintLabel : public TPrintControl {
 public:
  TPrintControlKind Kind() const override { return TPrintControlKind::Label; }
  std::string Caption;
  TAlignment Alignment = TAlignment::LeftJustify;
  TPrintFont Font;
  bool Transparent = false;  // not used on print: labels print opaquely
};

class TPrintShape : public TPrintControl {
 public:
  TPrintControlKind Kind() const override { return TPrintControlKind::Shape; }
  TShapeType Shape = TShapeType::Rectangle;
  TBrushSpec Brush;
  TPenSpec Pen;  // width in design units
};

class TPrintImage : public TPrintControl {
 public:
  TPrintControlKind Kind() const override { return TPrintControlKind::Image; }
  std::unique_ptr<TPicture> Picture;  // owned; none draws nothing
};

class TPrintBevel : public TPrintControl {
 public:
  TPrintControlKind Kind() const override { return TPrintControlKind::Bevel; }
  TBevelStyle Style = TBevelStyle::Lowered;
  TBevelShape Shape = TBevelShape::Box;
};

// A caption's raised exponents as the font's own superscript characters:
// "^2^" and "^3^" (and "^2", "^3" at the end) become "²" and "³", so that
// "m^3^/s" prints as one text "m³/s". Other raised parts stay as they are.
std::string SuperscriptCaption(const std::string& caption);

class TPrintForm {
 public:
  TColor Color = clWhite;
  int32_t ClientWidth = 595, ClientHeight = 836;
  bool Visible = false;
  std::vector<std::unique_ptr<TPrintComponent>> Components;

  // Appends a new component of the kind with the name; it stays owned by
  // the form.
  template <typename T>
  T* Add(const std::string& name) {
    auto component = std::make_unique<T>();
    component->Name = name;
    T* added = component.get();
    Components.push_back(std::move(component));
    return added;
  }
  // The component of the name as the kind; nil when none of that kind.
  template <typename T>
  T* Find(const std::string& name) const {
    for (const auto& c : Components)
      if (c->Name == name) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
  // A label at the design point with its caption and font.
  TPrintLabel* AddLabel(const std::string& name, int32_t left, int32_t top, const std::string& caption,
                        const TPrintFont& font = {}, TAlignment alignment = TAlignment::LeftJustify,
                        int32_t width = 0);
};
