#pragma once
// The program's binding to the text library and the texts many windows
// share.
//
// Every text the program shows comes by number from the language database.
// The binding sets the library's modes and language once at start, converts
// each text from the language's code page to UTF-8 as it takes it, and
// installs the program-wide TextByNumber look-up. After the language is
// chosen, LoadLanguageTexts copies the shared texts into the tables below;
// they stay valid until the program ends. The per-series codes and names
// and the fin-pitch texts are fixed tables of the program.
//
// A design caption carries its text number after its last "#" ("&Lopeta#72867"
// is text 72867); TranslateText replaces such a caption whole.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PTypes.h"
#include "platform/CodePage.h"

// Where the texts come from: the text library, or a table in tests. Texts
// are bytes in the language's code page; nullptr stands for the library's
// nil result.
class TTextSource {
 public:
  virtual ~TTextSource() = default;
  virtual const char* Str(int32_t number) = 0;
  // Returns the missing-text mode before the call.
  virtual int32_t SetMode(int32_t mode) = 0;
  // Returns the previous language code.
  virtual int32_t SelectLng(int32_t languageCode) = 0;
};

// Language codes of the language database.
constexpr int32_t LngFinnish = 1510;
constexpr int32_t LngSwedish = 1511;
constexpr int32_t LngDefault = 1512;
constexpr int32_t LngRussian = 1528;

// The first command-line parameter, compared exactly (case included):
// "/Finnish", "/Swedish" and "/Russian" choose those languages, anything
// else the default language; "/Finnish" and "/Swedish" also choose their
// markets, anything else the other market.
int32_t LanguageFromParam(const std::string& firstParam);
TMarket MarketFromParam(const std::string& firstParam);
// 1251 for Russian, 1252 for every other language.
platform::CodePage CodePageOfLanguage(int32_t languageCode);

// Binds the program to the source: modes 2 (a missing text reads
// "str(N) not found"), 3 (a text missing in the language comes from the
// default language) and 5 (dialog texts double "&"), then the language of
// the parameter. Installs TextByNumber. The source lives until the binding
// is released (tests) or the program ends.
void InitTextBinding(std::unique_ptr<TTextSource> source, const std::string& firstParam);
// Drops the source and the TextByNumber hook (tests).
void ReleaseTextBinding();
int32_t CurrentLanguage();

// Text of a number in UTF-8; empty when the source gives nil or no source
// is bound.
std::string LangText(int32_t number);
// The caller's own copy of a language text (the library's buffer is reused).
std::string LangTextCopy(int32_t number);
// The design text unchanged unless its last "#" follows a character other
// than "#" (or starts the text) and is followed by a whole number; then the
// language text of that number.
std::string TranslateText(const std::string& text);

// The program's format routine for language texts: each "%s", "%d" or "%g"
// (flags and widths allowed, as in "%5.2f") takes the next argument as it
// stands; "%%" is a "%". Missing arguments leave the placeholder empty.
std::string FormatText(const std::string& format, const std::vector<std::string>& args);
// x in fixed-point notation with the given decimals, the program's decimal
// separator; exact decimal ties round away from zero. Values of 1e18 and
// more come out with 18 significant digits in scientific notation.
std::string FloatToStrFixed(double x, int32_t decimals);
// x in the general form with up to `precision` significant digits: fixed
// notation without trailing zeros, scientific where the exponent is below
// -5 or not below the precision.
std::string FloatToStrGeneral(double x, int32_t precision = 15);
// The same with the given decimal separator in place of the program's (a
// value stored in a file reads the same in every locale with ".").
std::string FloatToStrGeneral(double x, int32_t precision, char separator);

// ---- Preloaded language texts (filled by LoadLanguageTexts) ----
// The four labels of the numbered error message (texts 10101 to 10104).
extern std::array<std::string, 4> ErrorLabelTexts;
// Texts 12001 to 12026.
extern std::array<std::string, 26> UnitTexts;
// Texts 12027 and 12028 (at most 5 characters): the water-spray switch
// shown off and on.
extern std::array<std::string, 2> WaterSprayTexts;
// Names of the substances by substance code 0 to 39, and their second form.
extern std::array<std::string, 40> SubstanceNames;
extern std::array<std::string, 40> SubstanceNames2;
// Texts 12103 to 12144: 3 to 10 the sort-key kinds, 11 + process kind the
// process kinds, 26 + family the families, 39 + use the evaporator uses.
extern std::array<std::string, 42> GeneralLabels;
// Range-message formats of windows' numeric fields, indexed as listed.
extern std::array<std::string, 3> RangeTexts1;
extern std::array<std::string, 8> RangeTexts2;
extern std::array<std::string, 8> RangeTexts3;
// List headings, one flat table each, in the order listed for them:
// ListTexts1: 3 texts, 3 short texts (4), 3 texts, 17 entries, 3 entries,
// 7 texts; ListTexts2: 2 texts, 2 short texts (4), 3 texts, 17 entries,
// 11 texts, 11 entries (the range-message formats of the one-phase window).
extern std::array<std::string, 36> ListTexts1;
extern std::array<std::string, 46> ListTexts2;
// Texts 12501 to 12505, one character each.
extern std::array<std::string, 5> LetterTexts;

// Fin-pitch texts by fin-pitch code 0 to 153: full and short form.
constexpr int32_t FinPitchCodeCount = 154;
extern std::array<std::string, FinPitchCodeCount> FinPitchTexts;
extern std::array<std::string, FinPitchCodeCount> FinPitchTextsShort;

// Series codes (up to 8 characters) and names (up to 20) by series 0 to 61;
// fixed data, the same in every language. Series 0 and 13 are placeholders.
extern const std::array<std::string, SeriesCount> SeriesCodes;
extern const std::array<std::string, SeriesCount> SeriesNames;

// The type-code template of each series (text 42001 + series, up to 55
// characters); empty until LoadLanguageTexts ran.
const std::string& TypeCodeTemplate(int32_t series);
bool TypeCodeTemplatesLoaded();

// Fills every table above from the language database in the order listed,
// then the fin-pitch tables and last the type-code templates. Runs once at
// start, after the language is selected; calling it again reloads.
void LoadLanguageTexts();

// Fin-pitch texts that do not depend on the language (codes 0 to 149; codes
// 150 to 153 come from texts 10004 to 10007).
std::string FixedFinPitchText(int32_t code, bool shortForm);

// ---- Small text helpers shared by the windows ----
// Accessory kinds 0 to 7: "df_None", "SS", "SS0", "SSA", "KK-SSA", "KK",
// "VS", "VS-SSA".
extern const std::array<std::string, 8> AccessoryKindCodes;
// x with no decimals from 1000 on and two below, a blank, the unit.
std::string ValueWithUnit(const std::string& unit, double x);
// Adds the pieces of the text between line breaks (CR or LF; empty pieces
// skipped) to lines; returns how many it added.
int32_t SplitLines(const std::string& text, std::vector<std::string>& lines);
// SplitLines of the language text of the number.
int32_t AddTextLines(int32_t number, std::vector<std::string>& lines);
