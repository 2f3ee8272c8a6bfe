// The progress window of a circuiting walk: its texts, the values the walk
// writes, the cancel answer, and a walk that the window's cancel button
// stops.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "../../../foundation/tests/TableTextSource.h"
#include "../../tests/CircuitingFixtures.h"
#include "PFDCalc1.h"
#include "PFDCalc1_Seuranta.h"

namespace {

struct TProgressTexts {
  TProgressTexts() {
    binding.Source->Add(71064, "Circuit selection");
    binding.Source->Add(71066, "Alternative being rated:");
    binding.Source->Add(71073, "Cancel");
  }
  TTextBindingScope binding;
};

QString Caption(QWidget* form, const char* name) {
  auto* label = form->findChild<QLabel*>(name);
  return label ? label->text() : QString("(missing %1)").arg(name);
}

}  // namespace

TEST(FDProgressWindow, ShowsTheWalkAndAnswersCancel) {
  TProgressTexts texts;
  QWidget owner;
  TFormFDPutkVal_Seuranta window(&owner);
  EXPECT_EQ(window.windowTitle(), "Circuit selection");
  EXPECT_EQ(window.CancelBtn->text(), "Cancel");
  EXPECT_FALSE(window.isModal());

  window.Start();
  EXPECT_TRUE(window.isVisible());
  for (const char* name : {"LVaihtoehtoNum", "LS", "LN", "LValittuNum"}) EXPECT_EQ(Caption(&window, name), "---");
  EXPECT_FALSE(window.Alternative(3, 10, 4));
  EXPECT_FALSE(window.Selected(2));
  EXPECT_EQ(window.LVaihtoehtoNum->text(), "3");
  EXPECT_EQ(window.LS->text(), "10");
  EXPECT_EQ(window.LN->text(), "4");
  EXPECT_EQ(window.LValittuNum->text(), "2");

  QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
  EXPECT_TRUE(window.Alternative(4, 13, 3));
  EXPECT_TRUE(window.Selected(3));

  // A new run starts without the old answer or values.
  window.Start();
  EXPECT_FALSE(window.CancelAnswer());
  EXPECT_TRUE(window.CancelBtn->isEnabled());
  EXPECT_EQ(window.LS->text(), "---");
  window.Finish();
  EXPECT_FALSE(window.isVisible());
}

namespace {

// Yields by clicking the progress window's cancel button, as a user would
// while the walk rates.
class TCancellingHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError&) override {}
  void ShowException(const std::exception&) override {}
  bool AskContinue() override { return false; }
  void Yield() override {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* window = dynamic_cast<TFormFDPutkVal_Seuranta*>(w); window && window->isVisible()) {
        QTest::mouseClick(window->CancelBtn, Qt::LeftButton);
      }
    }
  }
};

}  // namespace

TEST(FDProgressWindow, ItsCancelButtonEndsTheWalk) {
  TProgressTexts texts;
  std::unique_ptr<TElementti> element = HeatingCoilElement();
  const TInputRec input = HeatingCoilInput(element.get());

  QWidget owner;
  TCancellingHost host;
  auto walk = TReittiValinta1f_Const_qm::Create(&host, 2, DefaultSectionDef(), input);
  walk->YieldFlag = 0;
  walk->ProgressFactory = FDProgressWindowFactory(&owner);
  walk->SuoritaValinta();
  // The click during the first alternative's yield is the answer of the
  // second notice: the walk ends there, after one rating.
  EXPECT_EQ(walk->Alternatives, 2);
  EXPECT_LE(walk->List().Count(), 1);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* window = dynamic_cast<TFormFDPutkVal_Seuranta*>(w)) {
      EXPECT_FALSE(window->isVisible());
      EXPECT_EQ(window->LS->text().toStdString(), std::to_string(walk->S));
    }
  }
}
