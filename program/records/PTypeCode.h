#pragma once
// Type designations of the selected products.
//
// Every alternative a selection finds carries two short designations and
// every result two full ones: the maker's designation first, then the
// alternative designation system's. Each is built by copying the series'
// template and replacing its placeholders ("%n", "&p", "%fd", ...) one after
// the other, each at its first occurrence only; a placeholder the template
// does not hold changes nothing, and one that occurs twice keeps its second
// occurrence unless the builder replaces it twice. "%p" is replaced before
// "%pc" and also matches the start of "%pc", so a template that uses "%pc"
// holds a "%p" ahead of it.
//
// Template tables, by series 0 to 61:
// - the maker's short templates: fixed data of the program (26 characters);
// - the alternative short templates: language texts 41001 + series
//   (26 characters);
// - the maker's full templates: language texts 42001 + series (55
//   characters), loaded with the shared texts (TypeCodeTemplate, PUIGlob);
// - the alternative full templates: language texts 40001 + series (55
//   characters).
// The two alternative tables are loaded once at start by
// LoadTypeCodeTemplates and live until the program ends.
//
// How unclear rules are read here:
// - Every table index taken from a record (series, casing material, model,
//   supply network, defrost method, fin-pitch code, flow arrangement) is
//   checked: an index outside its table gives an empty part, the separator
//   that goes with it included. A defrost method without a kind code (8,
//   enhanced hot-gas defrost) is such a case: it is a valid choice that the
//   designation does not name.
// - A selection record without its element gives the element's parts (fin
//   pitch, circuits, connections, subcooling section) empty.
// - The number of fans of the full designations is that of the selection
//   record's own fan record.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "PLCGlob.h"

class TElementti;

// Lengths of the template slots.
constexpr size_t ShortTemplateLength = 26;
constexpr size_t FullTemplateLength = 55;
// The longest short string.
constexpr size_t ShortStringLength = 255;

// First numbers of the language texts of the loaded template tables.
constexpr int32_t AltTypeCodeTextBase = 40001;
constexpr int32_t AltShortTypeCodeTextBase = 41001;

// The maker's short template of a series; empty outside 0 to 61.
const std::string& ShortTypeCodeTemplate(int32_t series);
// The alternative short and full templates of a series; empty until
// LoadTypeCodeTemplates ran and outside 0 to 61.
const std::string& AltShortTypeCodeTemplate(int32_t series);
const std::string& AltTypeCodeTemplate(int32_t series);

// Fills the two alternative tables from the language texts, each text cut
// to its slot's length. Runs once at start, after the language is chosen;
// calling it again reloads.
void LoadTypeCodeTemplates();

// Deletes the first occurrence of the placeholder and inserts the text at
// its place; nothing happens when the placeholder does not occur (or is
// empty).
void ReplaceFirst(std::string& s, std::string_view placeholder, std::string_view text);
// The same on a short string: the result is cut at 255 characters.
void ReplaceFirstShort(std::string& s, std::string_view placeholder, std::string_view text);

// What the two short builders read, filled from the candidate's catalogue
// records.
struct TTypeCodeRec {
  uint8_t Series = 0;
  bool BTuote = false;
  TShortString<30> BlockText;       // block attribute 1601
  TShortString<30> AltBlockText;    // block attribute 1602
  TShortString<7> Mark;             // circuiting mark; empty in the one-phase engines
  int32_t FanCount = 0;             // fan attribute 1116
  TShortString<30> VariantText;     // variant attribute 1609
  TShortString<30> AltVariantText;  // variant attribute 1610
  TShortString<30> FinText;         // FinPitchTextsShort of the fin-pitch code
  TShortString<6> FanCode;          // fan attribute 1607
  TShortString<5> AltFanCode;       // fan attribute 1608
};

// The maker's short designation (a short string).
std::string ShortTypeCode(const TTypeCodeRec& rec);
// The alternative short designation.
std::string AltShortTypeCode(const TTypeCodeRec& rec);

// The maker's full designation of a result (a short string).
std::string FullTypeCode(const TInputRec& input, const TValintaRec& rec);
// The alternative full designation of a result.
std::string AltFullTypeCode(const TInputRec& input, const TValintaRec& rec);

// The geometry of an element in one line: designation, finned length and
// height in mm, rows, fin pitch, circuiting and flow arrangement, and the
// subcooling section when the element has one ("Y5-CA-1200-600-4/4-2.1;
// S=6; N=8; X=0; VV"). With multiPitch the fin text is that of code 150
// ("multi").
// The text is cut at 255 characters.
void ElementCodeText(const TElementti& element, bool multiPitch, std::string& text);

// Fixed tables of the full designations.
extern const std::array<std::string, 2> ModelLetters;     // by HVMalli: "H", "V"
extern const std::array<std::string, 2> AltModelLetters;  // by HVMalli: "V", "H"
extern const std::array<std::string, 6> CasingCodes;      // by KuoriMat
extern const std::array<std::string, 6> NetworkLetters;   // by PuhTP_Verkko
