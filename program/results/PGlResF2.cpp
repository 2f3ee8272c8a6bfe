/*
 * Turns the chosen accessories into printed lines and writes them under a label. The kind number
 * passes through two switches, one for the name and one for the details, and AccessoryLine joins
 * the two results. Both switches list the same kinds, so a new kind has to go into both.
 * PrintSelectedDBLisaVar4 sets cursor, font and line factor first, since PrintLn takes its
 * position and advance from them.
 */
#include "PGlResF2.h"

#include <cmath>

#include "OnePhaseResults.h"
#include "POrbisDB.h"
#include "PUnits.h"
#include "PrintForm.h"
#include "PTypes.h"
#include "PUIGlob.h"

std::string AccessoryKindName(int32_t kind) {
  int32_t text = 0;
  switch (kind) {
    case 1: text = 50200; break;
    case 3: text = 50201; break;
    case 31: case 32: case 33: case 34: case 35: case 36: case 37: case 38: case 61: case 80:
      text = 50202; break;
    case 200: text = 50203; break;
    case 210: text = 50204; break;
    case 300: text = 50205; break;
    case 310: text = 50206; break;
    case 400: text = 50207; break;
    case 1010: text = 50208; break;
    case 500: text = 50209; break;
    case 510: text = 50210; break;
    case 520: text = 50211; break;
    case 530: text = 50212; break;
    // This text does not reach a sheet through AccessoryLine, because AccessoryDetails throws for
    // the same numbers.
    default: return "Err, Va4DB_NUM=" + std::to_string(kind) + ": ";
  }
  return LangText(text);
}

std::string AccessoryDetails(const TVa4Item& item) {
  // The first, second and third value texts (1614, 1615, 1616), after the
  // accessory's name (1612) and its description (1613): the texts the
  // result windows' accessory line and the water-spray rows read. Their
  // numbers are stored with a decimal point and print with the program's
  // separator.
  using onephase::LocalNumberText;
  const std::string a = LocalNumberText(item.Text3);
  const std::string b = LocalNumberText(item.Text4);
  const std::string c = LocalNumberText(item.Text5);
  // The units in the language of the run.
  const std::string kW = UnitSuffix(TUnit::kW);
  switch (item.Type) {
    case 1: return ": " + a + ", " + b + SuperscriptCaption(UnitSuffix(TUnit::CubicMetrePerHour));
    case 3: case 200: case 400: case 500: case 510: case 520: case 530: case 1010: return "";
    case 31: case 61: return " SS: " + c + kW;
    case 32: return " SS0: " + c + kW;
    case 33: return " SSA: " + a + kW;
    case 34: return " KK";
    case 35: return " KK-SSA: " + b + kW;
    case 36: return " VS";
    case 37: return " VS-SSA: " + b + kW;
    case 38: return " KK+";
    case 80: return " SP: " + a + kW;
    case 210: case 300: case 310: return a + ", " + b;
    default: throw EInternalError("KD: internal error 1 in in PrintSelectedDBLisaVar4() in PGlResF2");
  }
}

std::string AccessoryLine(const TVa4Item& item) { return "-" + AccessoryKindName(item.Type) + AccessoryDetails(item); }

void PrintSelectedDBLisaVar4(const TOrbisDBLisaVar4List* list, TLayout2& layout, const TPrintLabel& label,
                             double x) {
  // No list leaves the layout's cursor and font as they were; an empty list still changes them.
  if (list == nullptr) return;
  // A label at top 100 and height 10 with ScaleY 2 gives (100 + 15) x 2 = 230 pixels.
  layout.SetYPx(static_cast<int32_t>(std::nearbyint((label.Top + 1.5 * label.Height) * layout.ScaleY)));
  // SetFont also measures LineHeight; without it the lines would advance by the previous font's
  // height.
  layout.SetFont("Times New Roman", 10, 0);
  layout.LineFactor = 1.2f;
  for (int32_t i = 0; i < list->ChosenCount(); ++i) layout.PrintLn(AccessoryLine(list->GetChosen(i)), x + 0.8);
}
