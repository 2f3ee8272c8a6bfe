// The window reader of the layout walks: it names a caption cut by its
// widget and two widgets laid over each other, and passes a window laid out
// by Qt's own layouts.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QSizeGrip>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "WidgetLayoutCheck.h"

namespace {

// Looks for a part of the text in every fault, so the tests depend on the names in it and not on
// its full wording.
bool Names(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

TEST(WidgetLayoutCheck, NamesCutCaptionsAndOverlapsAndPassesALaidOutWindow) {
  QWidget cut;
  cut.resize(400, 300);
  auto* label = new QLabel("A caption much wider than its label", &cut);
  label->setObjectName("Label1");
  // Geometry set by hand, with no layout to correct it, is what cuts the captions: this one has 40
  // pixels for a whole sentence.
  label->setGeometry(10, 10, 40, 20);
  auto* box = new QCheckBox("A check box with a long text", &cut);
  box->setObjectName("Check1");
  box->setGeometry(10, 40, 60, 20);
  auto* group = new QGroupBox("A group title that is wider than the group", &cut);
  group->setObjectName("Group1");
  group->setGeometry(10, 70, 80, 60);
  auto* left = new QPushButton("OK", &cut);
  left->setObjectName("Left");
  left->setGeometry(200, 10, 80, 30);
  auto* right = new QPushButton("No", &cut);
  right->setObjectName("Right");
  // Left covers x 200 to 279 and y 10 to 39, and Right starts at 260, 20, so they share 20 by 20
  // pixels.
  right->setGeometry(260, 20, 80, 30);
  cut.show();
  const std::vector<std::string> faults = kdtest::LayoutFaults(&cut);
  EXPECT_TRUE(Names(faults, "Label1")) << testing::PrintToString(faults);
  EXPECT_TRUE(Names(faults, "Check1")) << testing::PrintToString(faults);
  EXPECT_TRUE(Names(faults, "Group1")) << testing::PrintToString(faults);
  EXPECT_TRUE(Names(faults, "Left") && Names(faults, "Right") && Names(faults, "overlap"))
      << testing::PrintToString(faults);
  // Right's own caption gives no fault, so leaving the widget out removes exactly one entry, the
  // overlap.
  EXPECT_TRUE(kdtest::LayoutFaults(&cut, {"Right"}).size() == faults.size() - 1);

  QWidget laidOut;
  auto* column = new QVBoxLayout(&laidOut);
  // The same captions as above, now sized by a layout, must give no fault.
  column->addWidget(new QLabel("A caption much wider than its label"));
  column->addWidget(new QCheckBox("A check box with a long text"));
  auto* inner = new QGroupBox("A group title that is wider than the group");
  auto* innerColumn = new QVBoxLayout(inner);
  // The single & marks the shortcut and the double one draws as one &, so the text on screen is
  // "Save & close".
  innerColumn->addWidget(new QPushButton("&Save && close"));
  column->addWidget(inner);
  laidOut.show();
  laidOut.adjustSize();
  EXPECT_TRUE(kdtest::LayoutFaults(&laidOut).empty()) << testing::PrintToString(kdtest::LayoutFaults(&laidOut));

  // A dialog's size grip lies in its corner over the buttons there, as Qt's
  // own file dialog has it: no overlap.
  QDialog resizable;
  auto* rows = new QVBoxLayout(&resizable);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  rows->addWidget(buttons);
  resizable.setSizeGripEnabled(true);
  resizable.show();
  auto* grip = resizable.findChild<QSizeGrip*>();
  ASSERT_NE(grip, nullptr);
  ASSERT_TRUE(grip->isVisible());
  // Puts the grip's middle on the button row's corner, so that the two do overlap whatever margins
  // the style has.
  grip->move(buttons->geometry().bottomRight() - QPoint(grip->width() / 2, grip->height() / 2));
  EXPECT_TRUE(kdtest::LayoutFaults(&resizable).empty()) << testing::PrintToString(kdtest::LayoutFaults(&resizable));
}

}  // namespace
