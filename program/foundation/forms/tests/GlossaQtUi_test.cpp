// The text library working on real Qt widgets through its user-interface
// layer: menus and dialogs translated from text tables, the language lists
// in list and combo boxes, and the language dialog run as a modal dialog.
// The library is the program's own, with the language database it opened
// beside itself.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FormsTestSupport.h"
#include "Glossa.h"
#include "GlossaQtUi.h"

namespace {

// A text number no table of the program uses.
constexpr int32_t kMissing = 2000000001;

// The tests reach the layer in two ways: through Glossa_ calls, which work by way of the installed
// table, and directly through the entries of this table. The direct way shows what a single entry
// returns for one widget, without the library in between.
const GlossaUi& Ui() { return GlossaQtUiTable(); }

// The layer installed on the program's library; the language and the modes
// set back afterwards.
class GlossaQtUiTest : public ::testing::Test {
 protected:
  // The assertion ends SetUp at once, and GoogleTest then skips the test body but still runs
  // TearDown. The language is read before a test can change it, so that TearDown can put it back.
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
    language_ = Glossa_GetLng();
    InstallGlossaQtUi();
  }
  // The language goes back to the saved number, but the ampersand mode goes to a fixed value, off.
  // A test that switches the mode on therefore need not undo it, and the next one starts with off.
  void TearDown() override {
    Glossa_SetUi(nullptr);
    Glossa_SelectLng(language_);
    Glossa_SetMode(GLOSSA_MODE_AMPERSAND_OFF);
  }
 private:
  // Starts with a valid language because TearDown uses it even when SetUp stopped before reading
  // the current one.
  int32_t language_ = GLOSSA_LNG_DEFAULT;
};

// Gives the new item its command number through SetGlossaItemId. Items that are to carry their
// number as action data, or no number at all, are added directly in the tests instead.
QAction* Command(QMenu* menu, const char* text, int32_t id) {
  QAction* action = menu->addAction(text);
  SetGlossaItemId(action, id);
  return action;
}

// ---- Menus ----

TEST_F(GlossaQtUiTest, MenuTextsTranslateAMenuBarWithNestedPopups) {
  // File (-1) { Open 101, separator, Recent (-11) { Last 103 by its data }, Untitled }
  // Edit (-2) { Cut 102 (disabled, checked), Insert (-21) { Row 105 } }
  // Help (-3) { About 104 }
  QMenuBar bar;
  QMenu* file = bar.addMenu("file");
  QAction* open = Command(file, "open", 101);
  QAction* separator = file->addSeparator();
  QMenu* recent = file->addMenu("recent");
  QAction* last = recent->addAction("last");
  last->setData(103);
  QAction* untitled = file->addAction("untitled");
  untitled->setData(QStringLiteral("103"));  // data that is no number names no command
  // Disabled beforehand so that the check after the translation proves something: giving a popup
  // its text also enables it, while the disabled command further down has to stay disabled.
  file->menuAction()->setEnabled(false);
  QMenu* edit = bar.addMenu("edit");
  QAction* cut = Command(edit, "cut", 102);
  cut->setCheckable(true);
  cut->setChecked(true);
  cut->setEnabled(false);
  QMenu* insert = edit->addMenu("insert");
  QAction* row = Command(insert, "row", 105);
  QMenu* help = bar.addMenu("help");
  QAction* about = Command(help, "about", 104);

  // Popups are keyed by negative numbers that count popups, not items: -11 is the first popup
  // inside popup -1, although it stands third there after a command and a separator, and -21 is
  // the first inside -2. An entry with a text number is looked up in the current language, one
  // with number 0 uses its own string, in code page 1252. The entry of zeros and null ends the
  // table.
  const GlossaTextEntry table[] = {{-1, 0, "&Tiedosto"},       {101, 9041, nullptr}, {-11, 0, "Viimeiset"},
                                   {103, kMissing, nullptr},   {-2, 9266, nullptr},  {102, 0, "Leikkaa"},
                                   {-21, 0, "Lis\xe4\xe4"},    {105, 0, "Rivi"},     {104, 0, "Tietoja"},
                                   {0, 0, nullptr}};
  // The language has to be chosen before the texts are set, since the numbered entries are looked
  // up in the language current at that moment. Here 9041 gives "Peruuta" and 9266 gives "OK".
  Glossa_SelectLng(GLOSSA_LNG_FINNISH);
  ASSERT_EQ(Glossa_MenuTexts(GlossaHandle(&bar), table), 0);

  EXPECT_EQ(file->title(), "&Tiedosto");
  EXPECT_TRUE(file->menuAction()->isEnabled());  // a popup is left enabled
  EXPECT_EQ(open->text(), "Peruuta");
  EXPECT_TRUE(separator->isSeparator());
  EXPECT_EQ(separator->text(), "");
  EXPECT_EQ(recent->title(), "Viimeiset");
  // A number without a text does not leave the item blank or unchanged: the item shows a
  // placeholder naming the number, here "menustr(2000000001) not found". The item was also found
  // by its action data alone, without SetGlossaItemId.
  EXPECT_EQ(last->text(), QString("menustr(%1) not found").arg(kMissing));
  EXPECT_EQ(untitled->text(), "untitled");
  EXPECT_EQ(edit->title(), "OK");
  EXPECT_EQ(cut->text(), "Leikkaa");
  EXPECT_FALSE(cut->isEnabled());  // a command keeps its state
  EXPECT_TRUE(cut->isChecked());
  EXPECT_EQ(insert->title(), QString::fromUtf8("Lis\xc3\xa4\xc3\xa4"));  // code page 1252 to Qt
  EXPECT_EQ(row->text(), "Rivi");
  // Popup -3 has no entry: it keeps its text and its submenu is not walked.
  EXPECT_EQ(help->title(), "help");
  // The table does hold an entry for 104, "Tietoja", but its popup has none. Commands are reached
  // only through popups that are listed, so the entry has no effect here.
  EXPECT_EQ(about->text(), "about");
}

TEST_F(GlossaQtUiTest, MenuTextsInEveryLanguageOfAContextMenu) {
  struct Case {
    int32_t language;
    const char* cancel;  // UTF-8
    const char* ok;
  };
  // The expected strings are UTF-8 for each language, so the Russian row also checks that Cyrillic
  // wordings arrive in Qt as the right characters and not merely as the right bytes.
  const Case cases[] = {{GLOSSA_LNG_DEFAULT, "Cancel", "OK"},
                        {GLOSSA_LNG_FINNISH, "Peruuta", "OK"},
                        {GLOSSA_LNG_SWEDISH, "Avbryt", "OK"},
                        {GLOSSA_LNG_RUSSIAN, "\xd0\x9e\xd1\x82\xd0\xbc\xd0\xb5\xd0\xbd\xd0\xb0", "\xd0\x9e\xd0\x9a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new menu for each language, so that a text left over from the previous pass cannot be
    // taken for a translation. The root here is a QMenu, which takes the same table form as a menu
    // bar.
    QMenu menu;
    QMenu* popup = menu.addMenu("popup");
    QAction* cancel = Command(popup, "cancel", 2);
    QAction* ok = Command(&menu, "ok", 1);
    // Number 9041 is given to both the popup and the command inside it, so both must show the same
    // wording. Without the entry for -1 the command 2 inside that popup would not be reached.
    const GlossaTextEntry table[] = {{-1, 9041, nullptr}, {2, 9041, nullptr}, {1, 9266, nullptr}, {0, 0, nullptr}};
    Glossa_SelectLng(c.language);
    ASSERT_EQ(Glossa_MenuTexts(GlossaHandle(&menu), table), 0);
    EXPECT_EQ(popup->title(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(cancel->text(), QString::fromUtf8(c.cancel));
    EXPECT_EQ(ok->text(), QString::fromUtf8(c.ok));
  }
}

TEST_F(GlossaQtUiTest, MenuItemsAsTheLayerReportsThem) {
  QMenu menu;
  QAction* byProperty = Command(&menu, "a", 7);
  byProperty->setData(9);  // the property wins over the data
  menu.addSeparator();
  QAction* byData = menu.addAction("b");
  byData->setData(12);
  QAction* negative = menu.addAction("c");
  negative->setData(-1);  // no command, not a popup either
  QAction* none = menu.addAction("d");
  QMenu* popup = menu.addMenu("e");
  QAction* checkedOnly = menu.addAction("f");
  checkedOnly->setCheckable(true);
  checkedOnly->setChecked(true);

  const GlossaUi& ui = Ui();
  void* m = GlossaHandle(&menu);
  ASSERT_EQ(ui.menuItemCount(m), 7);
  // The reported number for each position: the property 7 is preferred to the data 9, data 12
  // counts when there is no property, and data -1, no data at all and a plain checked item all
  // give 0. Separators and popups have marks of their own, so 0 means an ordinary item without a
  // command.
  const int32_t ids[] = {7, GLOSSA_MENU_SEPARATOR, 12, 0, 0, GLOSSA_MENU_POPUP, 0};
  for (int32_t p = 0; p < 7; ++p) EXPECT_EQ(ui.menuItemId(m, p), ids[p]) << p;
  EXPECT_EQ(ui.menuSubMenu(m, 5), GlossaHandle(popup));
  EXPECT_EQ(ui.menuSubMenu(m, 0), nullptr);
  EXPECT_EQ(ui.menuItemState(m, 6), GLOSSA_MENU_CHECKED);
  // Positions the menu does not have.
  EXPECT_EQ(ui.menuItemId(m, 7), GLOSSA_MENU_SEPARATOR);
  EXPECT_EQ(ui.menuSubMenu(m, -1), nullptr);
  // Position 9 is past the end of a menu of seven items; the call has to return without touching
  // any of them, as the checks that follow rely on their states.
  ui.menuSetItem(m, 9, "x", 0);

  // A state given back as it was read leaves the item as it was.
  none->setEnabled(false);
  // The state read is passed straight back, which is how a caller changes only the text. The item
  // was disabled just before, so a lost state bit would show up as an enabled item.
  ui.menuSetItem(m, 4, "D", ui.menuItemState(m, 4));
  EXPECT_EQ(none->text(), "D");
  EXPECT_FALSE(none->isEnabled());
  // State 0 stands for enabled and unchecked, so it takes the check mark away from an item that
  // had one.
  ui.menuSetItem(m, 6, "F", 0);
  EXPECT_FALSE(checkedOnly->isChecked());
  // This item was not checkable before. Setting the checked state has to make it checkable too,
  // because a Qt action shows a check mark only when it is checkable.
  ui.menuSetItem(m, 2, "B", GLOSSA_MENU_CHECKED);
  EXPECT_TRUE(byData->isCheckable());
  EXPECT_TRUE(byData->isChecked());
  EXPECT_TRUE(byData->isEnabled());
  EXPECT_EQ(ui.menuItemCount(nullptr), 0);
}

// ---- Dialogs, controls and boxes ----

TEST_F(GlossaQtUiTest, DialogTextsTranslateCaptionAndControls) {
  QDialog dialog;
  dialog.setWindowTitle("design");
  auto* ok = new QPushButton("ok", &dialog);
  auto* label = new QLabel("label", &dialog);
  auto* group = new QGroupBox("group", &dialog);
  auto* check = new QCheckBox("check", group);  // inside a group box
  auto* edit = new QLineEdit("edit", &dialog);
  auto* other = new QLabel("no id", &dialog);
  SetGlossaControlId(ok, 1);
  SetGlossaControlId(label, 7);
  SetGlossaControlId(group, 9);
  SetGlossaControlId(check, 8);
  SetGlossaControlId(edit, 10);
  // Number 0 in the first entry names the dialog's caption; it does not end the table, because its
  // text number is not zero. Only the last entry, with zero, zero and null, does. Entry 99 matches
  // no control and is passed over, and the call still returns 0.
  const GlossaTextEntry table[] = {{0, 9041, nullptr},     {1, 9266, nullptr}, {7, kMissing, nullptr},
                                   {8, 0, "Save & Close"}, {9, 0, "Ryhm\xe4"}, {10, 0, "text"},
                                   {99, 9266, nullptr},    {0, 0, nullptr}};
  Glossa_SelectLng(GLOSSA_LNG_FINNISH);
  ASSERT_EQ(Glossa_DialogTexts(GlossaHandle(&dialog), table), 0);
  EXPECT_EQ(dialog.windowTitle(), "Peruuta");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(label->text(), QString("dialogstr(%1) not found").arg(kMissing));
  // The check box is a child of the group box and not of the dialog, so this text also shows that
  // controls are found below the first level of children.
  EXPECT_EQ(check->text(), "Save & Close");
  EXPECT_EQ(group->title(), QString::fromUtf8("Ryhm\xc3\xa4"));
  EXPECT_EQ(edit->text(), "text");
  EXPECT_EQ(other->text(), "no id");

  // The same table is applied again with the mode on. The single ampersand of "Save & Close" is
  // now doubled, which Qt draws as one plain ampersand; left single, Qt takes it as the mark of a
  // shortcut key.
  Glossa_SetMode(GLOSSA_MODE_AMPERSAND_ON);
  Glossa_SelectLng(GLOSSA_LNG_RUSSIAN);
  ASSERT_EQ(Glossa_DialogTexts(GlossaHandle(&dialog), table), 0);
  EXPECT_EQ(check->text(), "Save && Close");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("\xd0\x9e\xd1\x82\xd0\xbc\xd0\xb5\xd0\xbd\xd0\xb0"));
}

TEST_F(GlossaQtUiTest, TextsOfEveryKindOfControlInUtf8) {
  QDialog dialog;
  auto* combo = new QComboBox(&dialog);
  // The second item equals the text set below. A combo box that is not editable can only show one
  // of its items, so setting its text has to find and select index 1.
  combo->addItems({"eins", QString::fromUtf8("\xc3\xa4ks\xc3\xa4")});
  auto* editable = new QComboBox(&dialog);
  editable->setEditable(true);
  std::vector<QWidget*> controls = {&dialog,
                                    new QLineEdit(&dialog),
                                    new QPlainTextEdit(&dialog),
                                    new QPushButton(&dialog),
                                    new QCheckBox(&dialog),
                                    new QRadioButton(&dialog),
                                    new QLabel(&dialog),
                                    new QGroupBox(&dialog),
                                    combo,
                                    editable};
  const GlossaUi& ui = Ui();
  // Four characters but six bytes, as each of the two letters with dots takes two bytes in UTF-8.
  // The lengths returned by getText count bytes without the closing zero, hence 6.
  const char* text = "\xc3\xa4ks\xc3\xa4";  // äksä
  for (QWidget* w : controls) {
    SCOPED_TRACE(w->metaObject()->className());
    ui.setText(GlossaHandle(w), text);
    char buffer[32];
    EXPECT_EQ(ui.getText(GlossaHandle(w), buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, text);
  }
  EXPECT_EQ(combo->currentIndex(), 1);  // a list-only combo box selects the item of the text
  // An editable combo box takes the text into its edit field; the text is not added to the list,
  // so the count stays 0.
  EXPECT_EQ(editable->count(), 0);

  // The copy is cut to size - 1 bytes and never inside a character.
  struct Cut {
    int32_t size;
    int32_t length;
  };
  // The bytes are c3 a4 6b 73 c3 a4. Size 6 leaves room for five, which would split the last
  // letter, so the copy goes back to 4. Size 2 leaves room for one, half of the first letter, so
  // nothing but the closing zero is written and the length is 0.
  for (const Cut c : {Cut{7, 6}, Cut{6, 4}, Cut{5, 4}, Cut{4, 3}, Cut{3, 2}, Cut{2, 0}, Cut{1, 0}}) {
    SCOPED_TRACE(c.size);
    char buffer[8];
    // Filled with a letter so that the string comparison depends on getText writing the closing
    // zero itself; a buffer already full of zeros would hide a missing one.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(ui.getText(GlossaHandle(controls[1]), buffer, c.size), c.length);
    EXPECT_EQ(std::string(buffer), std::string(text, c.length));
  }
  char untouched = 'x';
  // With size 0 there is no room even for the closing zero, so the buffer must stay as it was.
  EXPECT_EQ(ui.getText(GlossaHandle(controls[1]), &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST_F(GlossaQtUiTest, EditLimitsModifiedMarksChecksAndFocus) {
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  auto* memo = new QPlainTextEdit(&dialog);
  auto* check = new QCheckBox(&dialog);
  dialog.show();
  // The key presses and clicks below need a dialog that is really on the screen; the assertion
  // ends the test here if the window does not appear in time.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const GlossaUi& ui = Ui();

  ui.setTextLimit(GlossaHandle(edit), 4);
  edit->setFocus();
  QTest::keyClicks(edit, "123456");
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_TRUE(ui.isModified(GlossaHandle(edit)));  // the user's typing marks it
  ui.clearModified(GlossaHandle(edit));
  EXPECT_FALSE(ui.isModified(GlossaHandle(edit)));
  ui.setText(GlossaHandle(edit), "ab");
  EXPECT_FALSE(ui.isModified(GlossaHandle(edit)));  // the program's text does not
  ui.setTextLimit(GlossaHandle(edit), 0);  // no limit of its own
  // 32767 is the length QLineEdit itself starts with, so a limit of 0 restores the Qt default and
  // does not forbid all input.
  EXPECT_EQ(edit->maxLength(), 32767);

  ui.setTextLimit(GlossaHandle(memo), 5);
  memo->setFocus();
  QTest::keyClicks(memo, "abc");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "defg");
  // The line break counts as one character: "abc", the break and "d" make five, and "efg" typed
  // after them is refused.
  EXPECT_EQ(memo->toPlainText(), "abc\nd");
  EXPECT_TRUE(ui.isModified(GlossaHandle(memo)));
  ui.clearModified(GlossaHandle(memo));
  EXPECT_FALSE(ui.isModified(GlossaHandle(memo)));

  EXPECT_FALSE(ui.isChecked(GlossaHandle(check)));
  QTest::mouseClick(check, Qt::LeftButton);
  EXPECT_TRUE(ui.isChecked(GlossaHandle(check)));
  ui.setChecked(GlossaHandle(check), 0);
  EXPECT_FALSE(check->isChecked());

  // QApplication::focusWidget reports a widget only while its window is active, so the dialog is
  // activated and waited for before the focus is moved by the layer.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  ui.setFocus(GlossaHandle(check));
  EXPECT_EQ(QApplication::focusWidget(), check);
  ui.setFocus(GlossaHandle(edit));
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(GlossaQtUiTest, ListAndComboBoxItemsWithData) {
  QListWidget list;
  QComboBox combo;
  const GlossaUi& ui = Ui();
  // The same steps run on both kinds of box. The second value tells the layer which kind the
  // handle is, 0 for a list box and 1 for a combo box, and has to match the widget passed.
  for (auto [box, combined] : {std::pair<QWidget*, int32_t>{&list, 0}, {&combo, 1}}) {
    SCOPED_TRACE(combined);
    void* b = GlossaHandle(box);
    EXPECT_EQ(ui.boxAdd(b, combined, "old"), 0);
    ui.boxReset(b, combined);
    // boxAdd returns the index of the new item. The result is 0 again although an item was added
    // before, which shows that boxReset emptied the box.
    EXPECT_EQ(ui.boxAdd(b, combined, "one"), 0);
    EXPECT_EQ(ui.boxAdd(b, combined, "\xc3\xa4"), 1);
    ui.boxSetData(b, combined, 0, 1512);
    ui.boxSetData(b, combined, 1, -7);
    ui.boxSetData(b, combined, 5, 99);  // an index the box lacks
    EXPECT_EQ(ui.boxData(b, combined, 0), 1512);
    EXPECT_EQ(ui.boxData(b, combined, 1), -7);
    // Two items exist, so index 2 is just past the end. Missing items give -1, while a stored
    // negative value such as -7 comes back unchanged.
    EXPECT_EQ(ui.boxData(b, combined, 2), -1);
    EXPECT_EQ(ui.boxData(b, combined, -1), -1);
  }
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("\xc3\xa4"));
  EXPECT_EQ(ui.boxSelected(GlossaHandle(&list), 0), -1);
  list.setCurrentRow(1);
  EXPECT_EQ(ui.boxSelected(GlossaHandle(&list), 0), 1);
  list.clearSelection();
  EXPECT_EQ(ui.boxSelected(GlossaHandle(&list), 0), -1);  // a current row without a selection is none
  combo.setCurrentIndex(1);
  EXPECT_EQ(ui.boxSelected(GlossaHandle(&combo), 1), 1);
}

TEST_F(GlossaQtUiTest, LanguageListsInAListWidgetAndAComboBox) {
  const QStringList names = {"English", "Suomi", "Svenska",
                             QString::fromUtf8("\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9")};
  const std::vector<int32_t> codes = {GLOSSA_LNG_DEFAULT, GLOSSA_LNG_FINNISH, GLOSSA_LNG_SWEDISH,
                                      GLOSSA_LNG_RUSSIAN};
  QListWidget list;
  // An item is put into each box first, so that the counts of 4 below also show that filling a box
  // replaces its content and does not add to it.
  list.addItem("old");
  QComboBox combo;
  combo.addItem("old");
  ASSERT_EQ(Glossa_InsertLanguagesToListbox(GlossaHandle(&list), GLOSSA_ATT_UI_LANGUAGES), 4);
  ASSERT_EQ(Glossa_InsertLanguagesToCombobox(GlossaHandle(&combo), GLOSSA_ATT_PRINT_LANGUAGES), 4);
  ASSERT_EQ(list.count(), 4);
  ASSERT_EQ(combo.count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.item(i)->text(), names[i]);
    // The language code is kept with the item, under Qt::UserRole, so the code of a choice can be
    // read from its row and need not be worked out from the row's position or name.
    EXPECT_EQ(list.item(i)->data(Qt::UserRole).toInt(), codes[i]);
    EXPECT_EQ(combo.itemText(i), names[i]);
    EXPECT_EQ(combo.itemData(i).toInt(), codes[i]);
  }
  // No list of the header: the box is emptied.
  EXPECT_EQ(Glossa_InsertLanguagesToListbox(GlossaHandle(&list), GLOSSA_LNG_DEFAULT), 0);
  EXPECT_EQ(list.count(), 0);
}

// ---- The language dialog ----

QListWidget* LanguageList(QWidget* dialog) {
  // Gives null when there is no dialog, when it has no item 101, or when that item is not a list
  // widget. The timer callbacks use this to notice that the modal window is not the language
  // dialog.
  return dialog ? qobject_cast<QListWidget*>(static_cast<QWidget*>(Ui().dialogItem(GlossaHandle(dialog), 101)))
                : nullptr;
}
QPushButton* DialogButton(QWidget* dialog, int32_t id) {
  // The same lookup for a push button by its number; the result is null for a missing control or
  // one of another class.
  return dialog ? qobject_cast<QPushButton*>(static_cast<QWidget*>(Ui().dialogItem(GlossaHandle(dialog), id)))
                : nullptr;
}

// A click on a row, or a double click: a click and the second press.
void ClickRow(QListWidget* list, int row, bool twice) {
  // The rectangle of a row is given in the coordinates of the list's viewport, so the mouse events
  // have to go to the viewport and not to the list widget itself.
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(GlossaQtUiTest, LanguageDialogGivesTheUsersChoice) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> act;
    int32_t expected;
  };
  // The rows follow the language list: 0 English, 1 Suomi, 2 Svenska, 3 Russian. Every way of
  // leaving without confirming, by Cancel, Escape or closing the window, must give the current
  // language, even after a row was clicked. OK without a choice gives 0.
  const Case cases[] = {
      {"a click on Suomi and OK",
       [](QWidget* d) {
         ClickRow(LanguageList(d), 1, false);
         QTest::mouseClick(DialogButton(d, GLOSSA_ID_OK), Qt::LeftButton);
       },
       GLOSSA_LNG_FINNISH},
      {"OK without a choice", [](QWidget* d) { QTest::mouseClick(DialogButton(d, GLOSSA_ID_OK), Qt::LeftButton); },
       0},
      {"a choice and Cancel",
       [](QWidget* d) {
         ClickRow(LanguageList(d), 3, false);
         QTest::mouseClick(DialogButton(d, GLOSSA_ID_CANCEL), Qt::LeftButton);
       },
       GLOSSA_LNG_SWEDISH},
      {"a double click on Russian", [](QWidget* d) { ClickRow(LanguageList(d), 3, true); }, GLOSSA_LNG_RUSSIAN},
      {"a choice and the Enter key",
       [](QWidget* d) {
         ClickRow(LanguageList(d), 0, false);
         QTest::keyClick(d, Qt::Key_Return);
       },
       GLOSSA_LNG_DEFAULT},
      {"a choice and the Escape key",
       [](QWidget* d) {
         ClickRow(LanguageList(d), 0, false);
         QTest::keyClick(d, Qt::Key_Escape);
       },
       GLOSSA_LNG_SWEDISH},
      {"the window closed",
       [](QWidget* d) {
         ClickRow(LanguageList(d), 1, false);
         d->close();
       },
       GLOSSA_LNG_SWEDISH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Swedish is current because none of the cases clicks its row. An expected Swedish result can
    // thus only come from leaving the current language in place, not from the click.
    Glossa_SelectLng(GLOSSA_LNG_SWEDISH);
    bool ranWhileOpen = false;
    QString title, cancelText;
    int listed = 0;
    // The user acts once the dialog is up; what it queues ends it.
    QTimer::singleShot(0, [&] {
      QWidget* d = QApplication::activeModalWidget();
      // Returning without acting leaves ranWhileOpen false, which fails the case below, and the
      // later timer then closes whatever dialog is still up.
      if (!LanguageList(d) || !DialogButton(d, GLOSSA_ID_OK)) return;
      ranWhileOpen = true;
      title = d->windowTitle();
      cancelText = DialogButton(d, GLOSSA_ID_CANCEL)->text();
      listed = LanguageList(d)->count();
      c.act(d);
    });
    // Should the dialog stay up, closing it ends the test case.
    QObject scope;
    // Bound to scope, which is destroyed at the end of each pass, the timer is dropped once its
    // case is over. Without that it could fire during a later case and close that case's dialog.
    QTimer::singleShot(5000, &scope, [] {
      if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    // This call returns only after the dialog has ended, so both timers have to be set before it;
    // they fire in the event loop the dialog runs.
    EXPECT_EQ(Glossa_UserSelectLng(nullptr), c.expected);
    EXPECT_TRUE(ranWhileOpen);
    EXPECT_EQ(title, "Select language");
    EXPECT_EQ(cancelText, "Avbryt");  // translated in the current language
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(Glossa_GetLng(), GLOSSA_LNG_SWEDISH);  // the caller selects the language
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(GlossaQtUiTest, PrintLanguageDialogTakesItsCaption) {
  Glossa_SelectLng(GLOSSA_LNG_RUSSIAN);
  QString title, okText;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!LanguageList(d)) return;
    title = d->windowTitle();
    okText = DialogButton(d, GLOSSA_ID_OK)->text();
    // The choice is made by setting the current row and not by a mouse click, so the selection
    // alone must be enough for OK. Row 2 is Svenska, hence the Swedish result below.
    LanguageList(d)->setCurrentRow(2);
    DialogButton(d, GLOSSA_ID_OK)->click();
  });
  EXPECT_EQ(Glossa_UserSelectPrintLng("Tulostuskieli \xe2\x80\x93 v\xc3\xa4lj"), GLOSSA_LNG_SWEDISH);
  EXPECT_EQ(title, QString::fromUtf8("Tulostuskieli \xe2\x80\x93 v\xc3\xa4lj"));
  EXPECT_EQ(okText, QString::fromUtf8("\xd0\x9e\xd0\x9a"));
}

TEST_F(GlossaQtUiTest, LanguageDialogNeedsTheLayer) {
  Glossa_SetUi(nullptr);
  // Without an installed layer no dialog can be opened and the call returns -1 at once, which
  // differs from the 0 of an OK without a choice.
  EXPECT_EQ(Glossa_UserSelectLng(nullptr), -1);
}

// ---- Dialogs of templates with a procedure of their own ----

struct Message {
  uint32_t message;
  // For a command, the control's number and its notification, taken from the two halves of wParam;
  // both stay 0 for other messages.
  int32_t control;
  int32_t notification;
  // Whether the dialog was on the screen when the message came, which tells the init message from
  // those that follow it.
  bool visible;
};

// What the procedure saw, and what it does on each message.
struct Recorder {
  std::vector<Message> seen;
  // May be left empty, in which case the procedure only records and answers 0 to every message.
  std::function<intptr_t(void*, uint32_t, int32_t)> react;
};
// The dialog procedure is a plain function and gets no pointer to the test, so it finds its
// recorder here. The pointer is valid only between SetUp and TearDown of TemplateDialogTest.
Recorder* g_recorder = nullptr;

// A command carries the control in the low 16 bits of wParam and the notification above them:
// 0x0002000D would be control 13 with notification 2. The message is recorded before react runs,
// so one that ends the dialog is still in the list.
intptr_t RecordingProc(void* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  const int32_t control = message == GLOSSA_MSG_COMMAND ? static_cast<int32_t>(wParam & 0xFFFFu) : 0;
  const int32_t notification = message == GLOSSA_MSG_COMMAND ? static_cast<int32_t>(wParam >> 16) : 0;
  g_recorder->seen.push_back({message, control, notification, static_cast<QWidget*>(dialog)->isVisible()});
  return g_recorder->react ? g_recorder->react(dialog, message, control) : 0;
}

const GlossaControlTemplate kControls[] = {
    {10, GLOSSA_CONTROL_LABEL, "Name", 8, 8, 40, 10},
    {11, GLOSSA_CONTROL_EDIT, "start", 52, 8, 80, 12},
    {12, GLOSSA_CONTROL_MULTILINE_EDIT, "", 8, 24, 124, 30},
    {13, GLOSSA_CONTROL_LIST_BOX, "", 8, 58, 60, 40},
    {14, GLOSSA_CONTROL_COMBO_BOX, "", 72, 58, 60, 40},
    {15, GLOSSA_CONTROL_CHECK_BOX, "Check", 8, 102, 60, 10},
    {16, GLOSSA_CONTROL_RADIO_BUTTON, "Radio", 72, 102, 60, 10},
    {GLOSSA_ID_OK, GLOSSA_CONTROL_DEFAULT_BUTTON, "OK", 8, 118, 56, 14},
    {GLOSSA_ID_CANCEL, GLOSSA_CONTROL_BUTTON, "Cancel", 76, 118, 56, 14},
};
// The 9 is the number of entries in kControls and has to be changed together with that array, as
// does the count expected by the placement test.
const GlossaDialogTemplate kTemplate = {77, "Template \xc3\xa4", 140, 140, 9, kControls};

class TemplateDialogTest : public GlossaQtUiTest {
 protected:
  void SetUp() override {
    GlossaQtUiTest::SetUp();
    g_recorder = &recorder;
  }
  void TearDown() override {
    g_recorder = nullptr;
    GlossaQtUiTest::TearDown();
  }
  // Queues act, then blocks in runDialog until the dialog ends, and returns its result. As act
  // runs inside that call, a caller's lambda may capture its local variables by reference. The
  // five second timer closes a dialog that act did not end, and scope drops the timer when Run
  // returns.
  intptr_t Run(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
      if (QWidget* d = QApplication::activeModalWidget()) act(d);
    });
    QObject scope;
    QTimer::singleShot(5000, &scope, [] {
      if (QWidget* d = QApplication::activeModalWidget()) d->close();
    });
    return Ui().runDialog(&kTemplate, RecordingProc);
  }
  Recorder recorder;
};

TEST_F(TemplateDialogTest, ControlsArePlacedInDialogUnits) {
  recorder.react = [](void* dialog, uint32_t message, int32_t control) -> intptr_t {
    if (message == GLOSSA_MSG_COMMAND && control == GLOSSA_ID_OK) Ui().endDialog(dialog, GLOSSA_ID_OK);
    return 1;
  };
  std::map<int32_t, QString> classes;
  std::map<int32_t, QRect> places;
  QString title;
  QSize size;
  const intptr_t result = Run([&](QWidget* d) {
    title = d->windowTitle();
    size = d->size();
    for (const GlossaControlTemplate& c : kControls) {
      auto* w = static_cast<QWidget*>(Ui().dialogItem(GlossaHandle(d), c.id));
      // A control that was not created is left out of both maps, and the comparison with the
      // expected classes then fails.
      if (!w) continue;
      classes[c.id] = w->metaObject()->className();
      places[c.id] = w->geometry();
    }
    QTest::mouseClick(DialogButton(d, GLOSSA_ID_OK), Qt::LeftButton);
  });
  EXPECT_EQ(result, GLOSSA_ID_OK);
  EXPECT_EQ(title, QString::fromUtf8("Template \xc3\xa4"));
  const std::map<int32_t, QString> expected = {{10, "QLabel"},         {11, "QLineEdit"},  {12, "QPlainTextEdit"},
                                               {13, "QListWidget"},    {14, "QComboBox"},  {15, "QCheckBox"},
                                               {16, "QRadioButton"},   {1, "QPushButton"}, {2, "QPushButton"}};
  EXPECT_EQ(classes, expected);
  ASSERT_EQ(places.size(), 9u);
  // Horizontal units are a quarter of the average character width, vertical
  // ones an eighth of the character height: the template's proportions hold.
  const QRect ok = places[GLOSSA_ID_OK];
  const QRect cancel = places[GLOSSA_ID_CANCEL];
  EXPECT_GT(ok.width(), 0);
  EXPECT_EQ(ok.size(), cancel.size());
  // Ratios are compared because the pixel sizes depend on the font: 76 to 56 units is about 1.357
  // whatever the character width. The tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(static_cast<double>(cancel.x()) / ok.width(), 76.0 / 56.0, 0.05);
  EXPECT_NEAR(static_cast<double>(places[13].height()) / ok.height(), 40.0 / 14.0, 0.1);
  EXPECT_NEAR(static_cast<double>(size.width()) / ok.width(), 140.0 / 56.0, 0.05);
  EXPECT_EQ(ok.y(), cancel.y());
  EXPECT_EQ(places[13].y(), places[14].y());
  EXPECT_NEAR(static_cast<double>(ok.y()) / places[13].y(), 118.0 / 58.0, 0.05);
  const QFontMetrics metrics(QApplication::font());
  // Eight vertical units make one character height, so with a font 16 pixels high the 140 units
  // come to 280 pixels.
  EXPECT_NEAR(static_cast<double>(size.height()), 140.0 * metrics.height() / 8, 1.0);
  for (const auto& [id, place] : places) EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(place)) << id;
}

TEST_F(TemplateDialogTest, TheProcedureSeesInitCommandsAndClose) {
  // OK ends the dialog with a result beyond 32 bits; a close message the
  // procedure leaves becomes Cancel, which it leaves too.
  recorder.react = [](void* dialog, uint32_t message, int32_t control) -> intptr_t {
    if (message == GLOSSA_MSG_COMMAND && control == GLOSSA_ID_OK) {
      // The value needs more than 32 bits, so the result would come back changed if it passed
      // through an int on its way, such as the result code of QDialog.
      Ui().endDialog(dialog, static_cast<intptr_t>(0x123456789LL));
      return 1;
    }
    return 0;
  };
  std::vector<Message> beforeOk;
  const intptr_t result = Run([&](QWidget* d) {
    QTest::mouseClick(static_cast<QWidget*>(Ui().dialogItem(GlossaHandle(d), 15)), Qt::LeftButton);
    // The procedure answers 0 to the close message, so a Cancel command follows it, and as that is
    // not handled either the dialog stays open. Escape on the next line sends the Cancel command
    // without a close message before it.
    d->close();
    QTest::keyClick(d, Qt::Key_Escape);
    auto* list = qobject_cast<QListWidget*>(static_cast<QWidget*>(Ui().dialogItem(GlossaHandle(d), 13)));
    list->addItem("row");
    // The click and the double click together leave one command from the list, the one with the
    // double click notification; the plain click adds none.
    ClickRow(list, 0, true);
    beforeOk = g_recorder->seen;
    QTest::mouseClick(DialogButton(d, GLOSSA_ID_OK), Qt::LeftButton);
    DialogButton(d, GLOSSA_ID_CANCEL)->click();  // after the end: not seen
  });
  EXPECT_EQ(result, static_cast<intptr_t>(0x123456789LL));
  // Init, the five messages compared below and the OK command make seven. The Cancel click made
  // after the end would be an eighth.
  ASSERT_EQ(recorder.seen.size(), 7u);
  EXPECT_EQ(recorder.seen[0].message, GLOSSA_MSG_INITDIALOG);
  EXPECT_FALSE(recorder.seen[0].visible);  // before the dialog shows
  const std::vector<std::pair<uint32_t, int32_t>> rest = {{GLOSSA_MSG_COMMAND, 15},
                                                          {GLOSSA_MSG_CLOSE, 0},
                                                          {GLOSSA_MSG_COMMAND, GLOSSA_ID_CANCEL},
                                                          {GLOSSA_MSG_COMMAND, GLOSSA_ID_CANCEL},
                                                          {GLOSSA_MSG_COMMAND, 13}};
  for (size_t i = 0; i < rest.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(beforeOk.at(i + 1).message, rest[i].first);
    EXPECT_EQ(beforeOk.at(i + 1).control, rest[i].second);
    EXPECT_TRUE(beforeOk.at(i + 1).visible);
  }
  EXPECT_EQ(beforeOk.at(5).notification, static_cast<int32_t>(GLOSSA_NOTIFY_DBLCLK));
  EXPECT_EQ(recorder.seen.back().control, GLOSSA_ID_OK);
}

TEST_F(TemplateDialogTest, PostedCommandsComeThroughTheEventLoop) {
  // The procedure posts a command on init and on it ends the dialog; the
  // command arrives after the init message has returned.
  recorder.react = [](void* dialog, uint32_t message, int32_t control) -> intptr_t {
    if (message == GLOSSA_MSG_INITDIALOG) {
      Ui().postCommand(dialog, 16, GLOSSA_NOTIFY_CLICKED);
      // A mark recorded after the post. Were the command delivered inside postCommand, it would
      // stand before this mark; the order init, mark, command proves that it waited.
      g_recorder->seen.push_back({0xFFFF, 0, 0, false});  // init returns
    } else if (message == GLOSSA_MSG_COMMAND && control == 16) {
      Ui().endDialog(dialog, 42);
      Ui().postCommand(dialog, 17, GLOSSA_NOTIFY_CLICKED);  // dropped: the dialog has ended
    }
    return 1;
  };
  EXPECT_EQ(Ui().runDialog(&kTemplate, RecordingProc), 42);
  // Gives the command posted after the end a chance to arrive, so that the count of three shows it
  // was really dropped and not just still waiting.
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.seen.size(), 3u);
  EXPECT_EQ(recorder.seen[0].message, GLOSSA_MSG_INITDIALOG);
  EXPECT_EQ(recorder.seen[1].message, 0xFFFFu);
  EXPECT_EQ(recorder.seen[2].control, 16);
  EXPECT_TRUE(recorder.seen[2].visible);
}

TEST_F(TemplateDialogTest, EndingOnInitAndDialogsThatCannotRun) {
  recorder.react = [](void* dialog, uint32_t message, int32_t) -> intptr_t {
    // Ending in the init message makes runDialog return the given result without opening the
    // dialog, so no further message follows the first.
    if (message == GLOSSA_MSG_INITDIALOG) Ui().endDialog(dialog, GLOSSA_ID_NO);
    return 1;
  };
  EXPECT_EQ(Ui().runDialog(&kTemplate, RecordingProc), GLOSSA_ID_NO);
  ASSERT_EQ(recorder.seen.size(), 1u);  // never shown
  EXPECT_EQ(Ui().runDialog(nullptr, RecordingProc), -1);
  EXPECT_EQ(Ui().runDialog(&kTemplate, nullptr), -1);

  // endDialog on one of the program's own dialogs ends it with the result.
  QDialog own;
  // This dialog was not made by runDialog and has no procedure; the layer has to end a plain
  // QDialog through its handle as well, and exec then returns the 5.
  QTimer::singleShot(0, [&own] { Ui().endDialog(GlossaHandle(&own), 5); });
  EXPECT_EQ(own.exec(), 5);
}

}  // namespace

// The field helpers' message boxes on Qt: every button carries the text
// given for it, the button clicked is the answer, closing the box answers
// No or Cancel, and the focus goes back to the control that had it.
TEST_F(GlossaQtUiTest, MessageBoxButtonsCarryTheirTexts) {
  // The order is fixed: OK, Cancel, Yes, No. All four are passed for every kind of box, and the
  // box takes those it needs, so a Yes and No box uses the last two.
  const char* const texts[4] = {"&Hyväksy", "&Peruuta", "&Kyllä", "&Ei"};
  struct Case {
    int32_t buttons;
    std::vector<QString> shown;  // the buttons' texts
    int click;                   // index into shown, -1: Escape
    int32_t answer;
  } cases[] = {
      {GLOSSA_BOX_OK, {"&Hyväksy"}, 0, GLOSSA_ID_OK},
      {GLOSSA_BOX_YES_NO, {"&Kyllä", "&Ei"}, 0, GLOSSA_ID_YES},
      {GLOSSA_BOX_YES_NO, {"&Kyllä", "&Ei"}, 1, GLOSSA_ID_NO},
      {GLOSSA_BOX_YES_NO, {"&Kyllä", "&Ei"}, -1, GLOSSA_ID_NO},
      {GLOSSA_BOX_OK_CANCEL, {"&Hyväksy", "&Peruuta"}, 1, GLOSSA_ID_CANCEL},
      {GLOSSA_BOX_OK_CANCEL, {"&Hyväksy", "&Peruuta"}, -1, GLOSSA_ID_CANCEL},
  };
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  // The window has to be active before the first box opens, since the test checks that the focus
  // starts in the edit field and returns there.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const Case& c : cases) {
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    std::vector<QString> shown;
    QString title;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      std::vector<QAbstractButton*> buttons;
      // The buttons are asked for by role in a fixed order, not in the order they are laid out,
      // which differs between platforms. The list shown can therefore be compared directly and
      // click can index it.
      for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
        if (QAbstractButton* button = box->button(b)) buttons.push_back(button);
      }
      for (QAbstractButton* button : buttons) shown.push_back(button->text());
      if (c.click < 0) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (c.click < static_cast<int>(buttons.size())) {
        buttons[static_cast<size_t>(c.click)]->click();
      }
    });
    QTimer::singleShot(3000, [] {
      if (QWidget* still = QApplication::activeModalWidget()) still->close();
    });
    const int32_t answer = Ui().messageBox("Glossa32", "Tallennetaanko?", GLOSSA_BOX_QUESTION, c.buttons, texts);
    EXPECT_EQ(answer, c.answer) << c.buttons << " " << c.click;
    EXPECT_EQ(shown, c.shown) << c.buttons;
    EXPECT_EQ(title, "Glossa32");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window becomes active again through events that may come after messageBox has returned,
    // so the focus is waited for, up to a second, and not checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 1000));
  }
}
