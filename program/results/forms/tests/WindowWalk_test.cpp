// Every window of a chosen unit read as a user reads it, in each of the
// program's languages: a selection of each of the six product kinds over
// the sample catalogue, its result window with the notes window it opens,
// the dimension-drawing viewer, the air-throw window and the running cost
// of a unit with fans, and the rating dialog of the kinds that are rated
// again. No caption may be cut by its widget, no two widgets may lie over
// each other and no two commands of a window may share a key; a Russian
// window writes no unit in Latin letters. Each
// window is left as a PNG in screenshots/windows/ of the build folder
// (<language>_<kind>_<window>.png), where it can be seen as it was drawn.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Form_Mittakuva2.h"
#include "FrmHK1.h"
#include "LanguageWalk.h"
#include "NotesWatch.h"
#include "OnePhaseResults.h"
#include "PACResF1.h"
#include "PCoResF1.h"
#include "PDlgEne1.h"
#include "PEvRes1.h"
#include "PEvSimF1.h"
#include "PLCResF1.h"
#include "PLCSimF1.h"
#include "POrbisDBDrawing.h"
#include "ResultWindow1.h"
#include "ShowErrForms.h"
#include "WidgetLayoutCheck.h"

namespace {

using namespace walk;

// What a widget shows the user as plain text: its caption, its value and
// its hint, a rich text without its tags.
std::vector<QString> ShownTexts(const QWidget* w) {
  std::vector<QString> texts;
  auto plain = [](const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
  };
  if (auto* l = qobject_cast<const QLabel*>(w)) texts.push_back(plain(l->text()));
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) texts.push_back(b->text());
  if (auto* g = qobject_cast<const QGroupBox*>(w)) texts.push_back(g->title());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) texts.push_back(e->text());
  if (!w->toolTip().isEmpty()) texts.push_back(plain(w->toolTip()));
  return texts;
}

// The unit symbols written in Latin letters, as a Russian window must not
// write them (a raised exponent reads as a plain digit here).
const std::set<QString> kLatinUnits = {"kW",  "W",     "kPa",   "Pa",  "l/s",    "kg/s",  "m/s",  "dB",  "dB(A)",
                                       "mm",  "cm",    "m",     "m2",  "m3",     "dm3",   "m3/s", "m3/h", "rpm",
                                       "A",   "K",     "kg",    "kg/kg", "kJ/kg", "g/cm3", "h",    "kWh", "MWh",
                                       "Hz",  "s"};

// Each Latin unit symbol that a visible widget of the window shows.
std::vector<std::string> LatinUnitFaults(const QWidget* window) {
  std::vector<std::string> faults;
  std::vector<const QWidget*> widgets{window};
  for (QWidget* w : window->findChildren<QWidget*>())
    if (!w->isWindow() && w->isVisibleTo(window)) widgets.push_back(w);
  for (const QWidget* w : widgets) {
    for (const QString& text : ShownTexts(w)) {
      for (QString token : text.split(QRegularExpression("[\\s,;:=~Ø]+"), Qt::SkipEmptyParts)) {
        // "(10, 0, 0) m" and "(+20°C)": the brackets around a list.
        if (!token.contains("(A)")) token.remove('(').remove(')');
        QStringList parts = token.split('/');
        parts.prepend(token);
        // A unit written straight after its number ("400V", "50Hz"; a
        // lone "V" is the V model).
        for (qsizetype i = parts.size() - 1; i >= 0; --i) {
          QString unit = parts[i];
          unit.remove(QRegularExpression("^[-+0-9.,]+"));
          if (unit == "V" && unit != parts[i]) {
            faults.push_back(kdtest::DescribeWidget(w) + " writes the unit \"V\" in Latin letters: \"" +
                             text.toStdString() + "\"");
          } else if (unit != parts[i] && !unit.isEmpty()) {
            parts.append(unit);
          }
        }
        for (const QString& part : parts) {
          if (kLatinUnits.count(part))
            faults.push_back(kdtest::DescribeWidget(w) + " writes the unit \"" + part.toStdString() +
                             "\" in Latin letters: \"" + text.toStdString() + "\"");
        }
      }
    }
  }
  return faults;
}


class WindowWalk : public TLanguageWindowsTest {
 protected:


  // Reads the shown window: every layout fault, in Russian every unit in
  // Latin letters, and its picture kept.
  void Check(QWidget* window, const std::string& kind, const std::string& name) {
    SCOPED_TRACE(kind + " " + name);
    ASSERT_TRUE(window->isVisible());
    kdtest::SettleWindow(window);
    for (const std::string& fault : kdtest::LayoutFaults(window)) ADD_FAILURE() << fault;
    for (const std::string& fault : kdtest::AcceleratorFaults(window)) ADD_FAILURE() << fault;
    if (Russian())
      for (const std::string& fault : LatinUnitFaults(window)) ADD_FAILURE() << fault;
    EXPECT_TRUE(kdtest::SaveScreenshot(window, "windows", std::string(GetParam().Name) + "_" + kind + "_" + name));
    ++checked_;
  }

  int checked_ = 0;
};

TEST_P(WindowWalk, TheWindowsOfEveryKindReadRight) {
  int notesRead = 0;
  for (const TKindInfo& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    if (selection->List()->Count() == 0) continue;
    TNotesWatch notes([&](TFormShowErrors* window) {
      Check(window, kind.Name, "Notes");
      ++notesRead;
    });

    // The result window, once its dimension part is filled and the notes
    // window it opens on show has been read.
    QPointer<TOnePhaseResultWindow> w = OpenResultWindow(kind.Kind, selection->Rec);
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w->FirstShowDone(); }, 5000));
    const bool hasNotes = w->Rec().ValintaRec.Virheet && w->Rec().ValintaRec.Virheet->Count() > 0;
    if (hasNotes) {
      EXPECT_TRUE(QTest::qWaitFor([&notes] { return notes.Opened > 0; }, 3000));
    }
    Check(w, kind.Name, "Result");

    // The dimension-drawing viewer.
    QPointer<TForm_Mittakuva2> viewer = ShowDrawingViewer(w, w->Rec());
    Check(viewer, kind.Name, "Drawing");
    viewer->close();

    // The air-throw window of a unit that blows cooled air into a room.
    if (kind.Throw) {
      QPointer<TForm_HeittoKuvio1> throwWindow = ShowHeittoKuvio(w, ThrowUnit(w->Rec()));
      Check(throwWindow, kind.Name, "Throw");
      throwWindow->close();
    }

    // The running cost of the unit's fans, calculated.
    if (kind.Fans) {
      TLCCParams energy = w->Rec().InputRec.Energia;
      energy.Investment = w->Rec().ValintaRec.Hinta;
      energy.PowerInput = w->Rec().ValintaRec.PuhRec.PuhLkm * w->Rec().ValintaRec.PuhTP_P_otto;
      QPointer<TDlgKustannusLaskenta1> cost = ShowRunCostDialog(w, energy, w->Rec().TyyppiNimi1);
      QTest::mouseClick(cost->BtnLaske, Qt::LeftButton);
      Check(cost, kind.Name, "RunningCost");
      cost->close();
    }

    // The rating dialog of the kinds that are rated again.
    std::unique_ptr<TRatingDialog> rating;
    switch (kind.Kind) {
      case TKind::LiquidCooler:
      case TKind::AirCooler:
      case TKind::FreeConvectionCooler:
        rating = std::make_unique<TDlg1f_Simulointi>(w, selection->Rec, kind.Kind != TKind::LiquidCooler, nullptr);
        break;
      case TKind::Condenser: rating = std::make_unique<TDlg2f_Simulointi>(w, selection->Rec, nullptr); break;
      default: break;
    }
    if (rating) {
      rating->show();
      Check(rating.get(), kind.Name, "Rating");
      rating.reset();
    }
    w->close();
    QApplication::processEvents();
  }
  EXPECT_GT(notesRead, 0) << "no unit of the walk had notes to show";
  EXPECT_GE(checked_, 6 * 3) << "every kind's windows were read";
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowWalk, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
