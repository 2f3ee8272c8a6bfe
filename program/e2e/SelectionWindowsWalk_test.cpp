// Every window a user meets before a result window, read in each of the
// program's four languages as the user reads it: the main window with its
// options, about box and message boxes, both selection windows in each of
// their three modes with every dialog they open (series or product types
// with an info page, tolerances, method, special construction, fin
// spacing, supply network, accessories, observation point, options, other
// refrigerant or user medium, sort order, relaxed criteria, the project
// dialogs) and their progress windows, before and after a run and with
// every price column. No caption may be cut by its widget, no two visible
// widgets may lie over each other, no two commands of a window may share a
// key and every window must open wholly on the screen that shows the main
// window, here a screen 1000 px high with a desktop panel
// (testsupport/WidgetLayoutCheck.h);
// every window is kept as screenshots/windows/<language>_<window>.png.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AboutBox.h"
#include "DlgOptions1.h"
#include "ListColumns.h"
#include "ListHeading.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PDlgLC1.h"
#include "PDlgLCLT.h"
#include "PDlgLaj1.h"
#include "PDlgLis1.h"
#include "PDlgYK1.h"
#include "PEvSelF1.h"
#include "PEvSelF2.h"
#include "PLCSelF1.h"
#include "PUIGlob.h"
#include "ProgramRun.h"
#include "SelectionDialog.h"
#include "SelectionWindow.h"
#include "SeriesDialog.h"
#include "UIForms.h"
#include "WidgetLayoutCheck.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

using e2e::TProgramRun;

namespace {

using e2e::TLanguage;
using e2e::TTyped;

// A product kind: the main-window button of its selection window, the mode,
// the sample series its duty is run over with the capacity tolerances, the
// duty and whether the accessories are asked for before each run.
struct TKind {
  const char* Name;
  QPushButton* TMainForm_v2::*Button;
  int32_t Mode;
  std::vector<int32_t> Series;
  double Lowest, Highest;
  std::vector<TTyped> Duty;
  bool ConstantFlow;
};

const TKind kOnePhase[] = {
    {"LiquidCooler", &TMainForm_v2::BtnUusiLJValinta, 0, {22}, 0.9, 1.3,
     {{"EdNum_P_haluttu", "60"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T1_p", "40"}, {"EdNum_T2_p", "35"}},
     true},
    {"AirCooler", &TMainForm_v2::BtnUusiACGValinta, 1, {14, 16}, 0.93, 1.2,
     {{"EdNum_P_haluttu", "3"}, {"EdNum_T1_i", "0"}, {"EdNum_RH1_i", "90"}, {"EdNum_T1_p", "-12"}, {"EdNum_T2_p", "-8"}},
     false},
    {"FreeConvectionCooler", &TMainForm_v2::BtnUusiFKGValinta, 2, {59}, 0.5, 1.7,
     {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"}, {"EdNum_T1_p", "-8"}, {"EdNum_T2_p", "-5"}},
     false},
};
const TKind kTwoPhase[] = {
    {"Condenser", &TMainForm_v2::BitBtn2, 0, {18}, 0.8, 1.3,
     {{"EdNum_P_haluttu", "100"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T_refr", "40"}}, false},
    {"Evaporator", &TMainForm_v2::BtnUusiHoyrystinValinta, 1, {9}, 0.8, 1.3,
     {{"EdNum_P_haluttu", "2.5"}, {"EdNum_T1_i", "0"}, {"EdNum_T_refr", "-10"}}, false},
    {"FreeConvectionDXCooler", &TMainForm_v2::BtnUusiFKValinta, 2, {58}, 0.8, 1.3,
     {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"}, {"EdNum_T_refr", "-8"}}, false},
};

void Type(TNumEdit* edit, std::string text) {
  std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

template <typename T>
T* Newest(QWidget* owner) {
  const auto windows = owner->findChildren<T*>();
  return windows.isEmpty() ? nullptr : windows.back();
}

// The colour most of the area's pixels have.
QRgb Background(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int seen = -1;
  for (auto c = counts.cbegin(); c != counts.cend(); ++c) {
    if (c.value() > seen) {
      seen = c.value();
      most = c.key();
    }
  }
  return most;
}

// The first and last pixel column of the area where something is drawn
// over its background ({-1, -1}: nothing).
std::pair<int, int> InkExtent(const QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  if (inside.isEmpty()) return {-1, -1};
  const QRgb bg = Background(image, inside);
  auto differs = [bg](QRgb p) {
    return std::max({std::abs(qRed(p) - qRed(bg)), std::abs(qGreen(p) - qGreen(bg)), std::abs(qBlue(p) - qBlue(bg))}) >
           80;
  };
  int first = -1, last = -1;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      if (!differs(image.pixel(x, y))) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

// The list's line and the headings over it as the window draws them: each
// heading stands over its column, its first character over the column's
// first (left-justified columns) or its last over the column's last, as the
// list's own characters do; the designation is whole with a blank after
// it.
std::vector<std::string> HeadingFaults(TSelectionWindow* w, const TValintaList* alternatives) {
  std::vector<std::string> faults;
  QListWidget* list = w->ListBoxValitut;
  if (list->count() == 0 || alternatives == nullptr) return {"the list is empty"};
  // A line that is not the current one, drawn without the selection's
  // colours where there is one.
  const int row = list->count() > 1 ? 1 : 0;
  QListWidgetItem* item = list->item(row);
  const std::string line = StdStr(item->text());
  TValintaRec rec;
  alternatives->Get(row, rec);
  const std::string designation = rec.TyyppiStr.Str();
  if (line.substr(0, designation.size()) != designation || line.size() <= listcol::DesignationWidth ||
      line[listcol::DesignationWidth] != ' ')
    faults.push_back("the line \"" + line + "\" does not start with the designation \"" + designation +
                     "\" whole and a blank");

  const QImage image = w->grab().toImage();
  const QRect itemRect = list->visualItemRect(item);
  const QRect view(list->viewport()->mapTo(w, QPoint(0, 0)), list->viewport()->size());
  const QRect rowArea = QRect(list->viewport()->mapTo(w, itemRect.topLeft()), itemRect.size()).intersected(view);
  const qreal cw = QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('0'));
  // Where the list draws its first character: its first drawn character's
  // ink starts there (less a bearing of a pixel or two).
  const size_t firstChar = line.find_first_not_of(' ');
  const int firstInk = InkExtent(image, rowArea).first;
  if (firstChar == std::string::npos || firstInk < 0) return {"the list line shows nothing"};
  const qreal x0 = firstInk - static_cast<qreal>(firstChar) * cw - 1;
  const qreal tolerance = 2;

  const listcol::TListColumns columns = w->Columns();
  for (const listcol::THeadingCell& c : listcol::HeadingCells(columns)) {
    const std::string what = "heading \"" + c.Text + "\" (line " + std::to_string(c.Row) + ", column " +
                             std::to_string(c.Column) + ")";
    const int32_t start = listcol::ColumnStart(columns, c.Column);
    const int32_t width = columns.Columns[static_cast<size_t>(c.Column)].Width;
    const qreal left = x0 + start * cw, right = x0 + (start + width) * cw;
    if (right > view.right()) continue;  // scrolled out of sight
    QLabel* label = w->ListHeading->Cell(c.Row, c.Column);
    if (!label->isVisible()) {
      faults.push_back(what + " is hidden");
      continue;
    }
    const QRect labelArea(label->mapTo(w, QPoint(0, 0)), label->size());
    const auto [hl, hr] = InkExtent(image, labelArea.intersected(QRect(w->ListHeading->mapTo(w, QPoint(0, 0)),
                                                                       w->ListHeading->size())));
    if (hl < 0) {
      faults.push_back(what + " shows nothing");
      continue;
    }
    const qreal cellLeft = x0 + c.Start * cw;
    if (hl < std::min(left, cellLeft) - tolerance || hr > right + tolerance)
      faults.push_back(what + " reaches out of its column (" + std::to_string(hl) + ".." + std::to_string(hr) +
                       " over " + std::to_string(static_cast<int>(left)) + ".." +
                       std::to_string(static_cast<int>(right)) + ")");
    if (c.Left ? hl > left + cw : hr < right - cw)
      faults.push_back(what + " does not stand at its column's " + (c.Left ? "first" : "last") + " character");
    // The list's own figure at the same character as the heading.
    const int32_t edge = c.Left ? start : start + width - 1;
    if (static_cast<size_t>(edge) < line.size() && line[static_cast<size_t>(edge)] != ' ') {
      const auto [ll, lr] = InkExtent(image, QRect(static_cast<int>(left), rowArea.top(),
                                                   static_cast<int>(right - left), rowArea.height()));
      if (ll >= 0 && (c.Left ? std::abs(ll - hl) > cw / 2 : std::abs(lr - hr) > cw / 2))
        faults.push_back(what + " stands at " + std::to_string(c.Left ? hl : hr) + ", its column's figure at " +
                         std::to_string(c.Left ? ll : lr));
    }
  }
  return faults;
}

class SelectionWindowsWalk : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override {
    // A screen 1000 px high with a desktop panel of 32 px along its top,
    // and the main window put by the user into its lower right corner: the
    // windows it opens must still open wholly on that screen, clear of the
    // panel.
    run_ = std::make_unique<TProgramRun>(GetParam().Param, QSize(1280, 1000), 32);
    QWidget& main = run_->Main();
    if (run_->OnScreen() && main.screen()) {
      const QRect area = main.screen()->availableGeometry();
      const QPoint corner(area.right() - main.frameGeometry().width() + 1,
                          area.bottom() - main.frameGeometry().height() + 1);
      main.move(corner);
      EXPECT_TRUE(TProgramRun::WaitFor([&main, corner] { return main.frameGeometry().topLeft() == corner; }))
          << "the main window did not move to the screen's corner";
    }
  }
  void TearDown() override {
    run_.reset();
    EXPECT_TRUE(faults_.empty()) << faults_.size() << " faults:\n" << Joined(faults_);
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "  " + l + "\n";
    return all;
  }

  // Reads the window as it is shown now and keeps its picture.
  void Walk(QWidget* window, const std::string& name) {
    ASSERT_NE(window, nullptr) << name;
    kdtest::SettleWindow(window);
    const std::string shot = std::string(GetParam().Name) + "_" + name;
    for (const std::string& f : kdtest::LayoutFaults(window)) faults_.push_back(shot + ": " + f);
    for (const std::string& f : kdtest::AcceleratorFaults(window)) faults_.push_back(shot + ": " + f);
    // Off screen there is no screen to open on.
    if (run_->OnScreen())
      for (const std::string& f : kdtest::ScreenFaults(window, &run_->Main())) faults_.push_back(shot + ": " + f);
    EXPECT_TRUE(kdtest::SaveScreenshot(window, "windows", shot)) << shot;
  }

  // The modal dialog of type T that `open` opens is read and then closed
  // (Cancel), after `more` ran on it.
  template <typename T>
  void Visit(const std::string& name, const std::function<void()>& open,
             const std::function<void(T*)>& more = nullptr) {
    bool seen = false;
    run_->Answer<T>(name, [this, name, more, &seen](T* dialog) {
      seen = true;
      Walk(dialog, name);
      if (more) more(dialog);
    });
    open();
    EXPECT_TRUE(seen) << name << " did not open";
    EXPECT_TRUE(run_->Unanswered().empty()) << name;
    ExpectNothingUnexpected(name);
  }

  void ExpectNothingUnexpected(const std::string& where) {
    EXPECT_TRUE(run_->Unexpected().empty()) << where << ": " << Joined(run_->Unexpected());
  }

  // Opens the kind's selection window from the main window.
  template <typename W>
  W* Open(const TKind& kind) {
    QTest::mouseClick(run_->Main().*kind.Button, Qt::LeftButton);
    W* w = Newest<W>(&run_->Main());
    EXPECT_NE(w, nullptr) << kind.Name;
    if (w) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000));
    }
    return w;
  }

  static void EnterDuty(QWidget* w, const TKind& kind) {
    for (const TTyped& t : kind.Duty) {
      auto* field = w->findChild<TNumEdit*>(t.Field);
      ASSERT_NE(field, nullptr) << t.Field;
      Type(field, t.Text);
    }
  }

  // Runs the selection, reading its progress window while it goes; the
  // accessories asked for first are taken as they are.
  template <typename P>
  void Select(QPushButton* select, const std::string& name) {
    bool read = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (read) return;
      for (QWidget* w : QApplication::allWidgets()) {
        auto* p = qobject_cast<P*>(w);
        if (!p || !p->isVisible() || p->LLohkoLkm->text().isEmpty()) continue;
        read = true;
        Walk(p, name + "_Progress");
        return;
      }
    });
    look.start();
    QTest::mouseClick(select, Qt::LeftButton);
    look.stop();
    EXPECT_TRUE(read) << name << ": the progress window was not read";
    ExpectNothingUnexpected(name + " run");
  }

  // The sort dialog, then the list with each price column the language
  // offers as the first sort key (the price, the life-cycle cost where it
  // is offered, the energy cost).
  template <typename W>
  void PriceColumns(W* w, const std::string& name) {
    // The window keeps its size whatever the price column.
    const QSize size = w->size();
    ReadHeadings(w, name + "_List");
    Visit<TDlgLajitteluTapa>(name + "_Sort", [w] { QTest::mouseClick(w->BtnLajittelu, Qt::LeftButton); });
    const char* names[] = {"Price", "LifeCycleCost", "EnergyCost"};
    for (int32_t kind : {2, 1, 0}) {
      bool offered = false;
      run_->Answer<TDlgLajitteluTapa>(name + " sort", [&offered, kind](TDlgLajitteluTapa* d) {
        const QString wanted = QStr(LangText(12106 + kind));
        const int index = d->CBox_Laj1->findText(wanted);
        offered = index >= 0;
        if (offered) {
          d->CBox_Laj1->setCurrentIndex(index);
          emit d->CBox_Laj1->activated(index);
        }
        d->OKBtn->click();
      });
      QTest::mouseClick(w->BtnLajittelu, Qt::LeftButton);
      ExpectNothingUnexpected(name + " sort");
      if (!offered) continue;
      Walk(w, name + "_List" + names[kind]);
      ReadHeadings(w, name + "_List" + names[kind]);
      if (w->size() != size)
        faults_.push_back(std::string(GetParam().Name) + "_" + name + "_List" + names[kind] + ": the window is " +
                          std::to_string(w->width()) + "x" + std::to_string(w->height()) + " after " +
                          std::to_string(size.width()) + "x" + std::to_string(size.height()));
    }
  }

  template <typename W>
  void ReadHeadings(W* w, const std::string& name) {
    QApplication::processEvents();
    for (const std::string& f : HeadingFaults(w, w->List()))
      faults_.push_back(std::string(GetParam().Name) + "_" + name + ": " + f);
  }

  // The relaxed-criteria dialog after a run that finds nothing (a duty no
  // sample unit reaches); cancelled.
  template <typename W, typename P>
  void NoAlternatives(W* w, const std::string& name) {
    Type(w->EdNum_P_haluttu, "1900");
    bool seen = false;
    run_->Answer<TDlgLC_EiVaihtoehtoja1>(name + " relaxed", [this, &seen, name](TDlgLC_EiVaihtoehtoja1* d) {
      seen = true;
      Walk(d, name + "_Relaxed");
    });
    QTest::mouseClick(w->SBtnValitse, Qt::LeftButton);
    EXPECT_TRUE(seen) << name << ": no relaxed-criteria dialog";
    ExpectNothingUnexpected(name + " relaxed");
  }

  // The project dialogs: save as, open, save by typed name and the
  // project-number browser.
  template <typename W>
  void Projects(W* w, const std::string& name) {
    Visit<QFileDialog>(name + "_SaveProject", [w] { w->SaveAs1->trigger(); });
    Visit<QFileDialog>(name + "_OpenProject", [w] { w->Open1->trigger(); });
    Visit<QDialog>(name + "_SaveByName", [w] { RunGuarded([w] { w->SaveClick(true, false); }); });
    Visit<QDialog>(name + "_BrowseProjects", [w] { RunGuarded([w] { w->OpenClick(2); }); });
  }

  // The input dialogs both windows share.
  template <typename W>
  void SharedDialogs(W* w, const std::string& name) {
    Visit<TSeriesDialog>(name + "_Series", [w] { QTest::mouseClick(w->SBtnTuoteSarjat, Qt::LeftButton); },
                         [this, name](TSeriesDialog* d) {
                           d->InfoButtons[0]->click();
                           Walk(d, name + "_SeriesInfo");
                         });
    Visit<QDialog>(name + "_Tolerances", [w] { QTest::mouseClick(w->SBtnToleranssit, Qt::LeftButton); });
    if (w->BtnErikoisrakenne->isVisible())
      Visit<QDialog>(name + "_Construction", [w] { QTest::mouseClick(w->BtnErikoisrakenne, Qt::LeftButton); });
    if (w->BtnACLamellijako->isVisible())
      Visit<QDialog>(name + "_FinSpacing", [w] { QTest::mouseClick(w->BtnACLamellijako, Qt::LeftButton); });
    if (w->BtnSahkoverkko->isVisible())
      Visit<QDialog>(name + "_SupplyNetwork", [w] { QTest::mouseClick(w->BtnSahkoverkko, Qt::LeftButton); });
    if (w->BtnDefrost->isVisible())
      Visit<QDialog>(name + "_Accessories", [w] { QTest::mouseClick(w->BtnDefrost, Qt::LeftButton); });
    if (w->RBMuuTP->isVisible()) {
      Visit<QDialog>(name + "_ObservationPoint", [w] { QTest::mouseClick(w->RBMuuTP, Qt::LeftButton); });
      QTest::mouseClick(w->RBNimellisTP, Qt::LeftButton);
    }
    Visit<TDlgOptions1>(name + "_Options", [w] { w->Muutasetukset1->trigger(); });
  }

  // The accessories asked for before a run are taken as they are.
  void TakeAccessoriesAsked() {
    run_->AnswerEach<TDlgLisavarusteet1>("accessories", [](TDlgLisavarusteet1* d) { d->OKBtn->click(); });
    run_->AnswerEach<TDlgYKLisavarusteet1>("accessories", [](TDlgYKLisavarusteet1* d) { d->OKBtn->click(); });
  }

  std::unique_ptr<TProgramRun> run_;
  std::vector<std::string> faults_;
};

TEST_P(SelectionWindowsWalk, TheMainWindowItsDialogsAndMessageBoxesReadRight) {
  TMainForm_v2& main = run_->Main();
  Walk(&main, "MainWindow");
  Visit<TDlgOptions1>("Options", [&main] { main.Yleisetasetukset1->trigger(); },
                      [this](TDlgOptions1* d) {
                        for (int page = 1; page < d->TabbedNotebook1->count(); ++page) {
                          d->TabbedNotebook1->setCurrentIndex(page);
                          Walk(d, "Options_Page" + std::to_string(page + 1));
                        }
                      });
  Visit<QDialog>("About", [&main] { main.Tietoja1->trigger(); });
  // A numbered error as the application's handler shows it, and a
  // question.
  Visit<QMessageBox>("ErrorBox", [] { HandleApplicationException(std::make_exception_ptr(EKDGeneralError(3102))); });
  Visit<QMessageBox>("Question", [] {
    platform::ShowMessage(ApplicationTitle(), LangText(12411), platform::MessageKind::Warning,
                          platform::MessageButtons::YesNo);
  });
}

TEST_P(SelectionWindowsWalk, TheOnePhaseSelectionWindowsAndTheirDialogsReadRight) {
  TakeAccessoriesAsked();
  for (const TKind& kind : kOnePhase) {
    SCOPED_TRACE(kind.Name);
    const std::string name = kind.Name;
    auto* w = Open<TFormLJValinta1>(kind);
    ASSERT_NE(w, nullptr);
    Walk(w, name);
    SharedDialogs(w, name);
    if (w->SBtnValintaTapa->isVisible())
      Visit<TDlgLCLaskTapa>(name + "_Method", [w] { QTest::mouseClick(w->SBtnValintaTapa, Qt::LeftButton); });
    // A user medium is described before the run.
    // (A user medium has no concentration: the mixture's is typed again.)
    const int fluid = w->ComboBoxLiuos->currentIndex(), fluids = w->ComboBoxLiuos->count();
    const std::string concentration = StdStr(w->EdNum_LiuosPitoisuus->text());
    w->ComboBoxLiuos->setCurrentIndex(fluids - 1);
    emit w->ComboBoxLiuos->activated(fluids - 1);
    Visit<QDialog>(name + "_UserMedium", [w] { QTest::mouseClick(w->SBtnValitse, Qt::LeftButton); });
    w->ComboBoxLiuos->setCurrentIndex(fluid);
    emit w->ComboBoxLiuos->activated(fluid);
    if (w->EdNum_LiuosPitoisuus->isEnabled()) Type(w->EdNum_LiuosPitoisuus, concentration);

    w->DefRec().SarjaSet = TSarjaSet{};
    for (int32_t s : kind.Series) w->DefRec().SarjaSet.Include(s);
    w->DefRec().LaskTapa = kind.ConstantFlow ? 1 : w->DefRec().LaskTapa;
    w->DefRec().DTeho_alas = kind.Lowest;
    w->DefRec().DTeho_ylos = kind.Highest;
    EnterDuty(w, kind);
    Select<TFormLCSeuranta>(w->SBtnValitse, name);
    ASSERT_NE(w->List(), nullptr);
    EXPECT_GT(w->List()->Count(), 0) << name << ": no alternative";
    Walk(w, name + "_List");
    PriceColumns(w, name);
    Projects(w, name);
    NoAlternatives<TFormLJValinta1, TFormLCSeuranta>(w, name);
    w->close();
  }
}

TEST_P(SelectionWindowsWalk, TheTwoPhaseSelectionWindowsAndTheirDialogsReadRight) {
  TakeAccessoriesAsked();
  for (const TKind& kind : kTwoPhase) {
    SCOPED_TRACE(kind.Name);
    const std::string name = kind.Name;
    auto* w = Open<TForm2fValinta1>(kind);
    ASSERT_NE(w, nullptr);
    Walk(w, name);
    SharedDialogs(w, name);
    // A refrigerant outside the list is described before the run.
    const int refrigerant = w->ComboBoxKylmaAine->currentIndex(), refrigerants = w->ComboBoxKylmaAine->count();
    w->ComboBoxKylmaAine->setCurrentIndex(refrigerants - 1);
    emit w->ComboBoxKylmaAine->activated(refrigerants - 1);
    Visit<QDialog>(name + "_OtherRefrigerant", [w] { QTest::mouseClick(w->SBtnValitse, Qt::LeftButton); });
    w->ComboBoxKylmaAine->setCurrentIndex(refrigerant);
    emit w->ComboBoxKylmaAine->activated(refrigerant);

    w->FDefRec.SarjaSet = TSarjaSet{};
    for (int32_t s : kind.Series) w->FDefRec.SarjaSet.Include(s);
    w->FDefRec.DTeho_alas = kind.Lowest;
    w->FDefRec.DTeho_ylos = kind.Highest;
    EnterDuty(w, kind);
    Select<TFormEvSeuranta>(w->SBtnValitse, name);
    ASSERT_NE(w->List(), nullptr);
    EXPECT_GT(w->List()->Count(), 0) << name << ": no alternative";
    Walk(w, name + "_List");
    PriceColumns(w, name);
    Projects(w, name);
    NoAlternatives<TForm2fValinta1, TFormEvSeuranta>(w, name);
    w->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SelectionWindowsWalk,
                         ::testing::Values(TLanguage{"", "English"}, TLanguage{"/Finnish", "Finnish"},
                                           TLanguage{"/Swedish", "Swedish"}, TLanguage{"/Russian", "Russian"}),
                         [](const ::testing::TestParamInfo<TLanguage>& info) { return std::string(info.param.Name); });

}  // namespace
