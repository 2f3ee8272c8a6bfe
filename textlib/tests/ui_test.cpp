// Menus, dialogs, language lists and the language dialog through the
// user-interface layer.
#include <string>

#include "GlossaFixture.h"

using glossa_test::DialogScript;
using glossa_test::FakeControl;
using glossa_test::FakeDialog;
using glossa_test::FakeMenu;
using glossa_test::FakeUi;
using glossa_test::GlossaTest;

namespace {

// File (popup -1) { Open 101, Recent (popup -11) { Insert 103 } }, separator,
// Edit (popup -2) { Cut 102 (grayed, checked), Insert (popup -21) }, Help (popup -3) { About 104 }.
struct MenuFixture {
  // The items hold pointers to sibling members, so a copied fixture would still refer to the
  // submenus of the original.
  FakeMenu recent{{{103, "insert", 0, nullptr}}};
  FakeMenu insert{{{105, "inner", 0, nullptr}}};
  FakeMenu file{{{101, "open", 0, nullptr}, {-1, "recent", 0, &recent}}};
  // Both flags are set here, and File is grayed in the top menu, so that the test can tell a
  // command's kept state from a popup's cleared one.
  FakeMenu edit{{{102, "cut", GLOSSA_MENU_GRAYED | GLOSSA_MENU_CHECKED, nullptr}, {-1, "insert", 0, &insert}}};
  FakeMenu about{{{104, "about", 0, nullptr}}};
  FakeMenu top{{{-1, "file", GLOSSA_MENU_GRAYED, &file},
                {0, "----", 0, nullptr},
                {-1, "edit", 0, &edit},
                {-1, "help", 0, &about}}};
};

// Popups have no command number, so the table names them by position. Only popups are counted:
// Edit is the third item of the top menu but the second popup, hence -2. A nested popup appends
// its own position to its parent's number, so the first popup inside Edit is -21.
TEST_F(GlossaTest, MenuTextsNumberThePopupsByLevel) {
  FakeUi ui;
  MenuFixture m;
  // An entry gives either a text number or, as for 102, the wording itself. The all-zero entry
  // ends the table.
  const GlossaTextEntry table[] = {
      {-1, 20, nullptr},  {-11, 23, nullptr}, {-2, 21, nullptr}, {-21, 24, nullptr}, {101, 22, nullptr},
      {102, 0, "Cut it"}, {103, 999, nullptr}, {105, 30, nullptr}, {104, 5, nullptr}, {0, 0, nullptr}};
  Glossa_SelectLng(1510);
  ASSERT_EQ(Glossa_MenuTexts(&m.top, table), 0);
  EXPECT_EQ(m.top.items[0].text, "&Tiedosto");
  EXPECT_EQ(m.top.items[0].state, 0u);  // a popup is left enabled
  EXPECT_EQ(m.top.items[1].text, "----");
  EXPECT_EQ(m.top.items[2].text, "&Muokkaa");
  EXPECT_EQ(m.file.items[0].text, "Avaa");
  EXPECT_EQ(m.file.items[1].text, "Viimeiset");
  // No mode has been set, and in the starting mode 0 Glossa_Str returns null for a missing text.
  // The menu shows its own placeholder all the same.
  EXPECT_EQ(m.recent.items[0].text, "menustr(999) not found");
  EXPECT_EQ(m.edit.items[0].text, "Cut it");
  EXPECT_EQ(m.edit.items[0].state, GLOSSA_MENU_GRAYED | GLOSSA_MENU_CHECKED);  // a command keeps its state
  EXPECT_EQ(m.edit.items[1].text, "Lis\xc3\xa4\xc3\xa4");  // UTF-8 at the layer
  // Text 30 has no Finnish wording and the fallback is off.
  EXPECT_EQ(m.insert.items[0].text, "menustr(30) not found");
  // Popup -3 has no entry: it keeps its text and its submenu is not walked.
  EXPECT_EQ(m.top.items[3].text, "help");
  // The table does have an entry for 104, which would give "viisi" if the walk came this far.
  EXPECT_EQ(m.about.items[0].text, "about");
}

TEST_F(GlossaTest, MenuTextsArguments) {
  FakeUi ui;
  MenuFixture m;
  const GlossaTextEntry empty[] = {{0, 0, nullptr}};
  EXPECT_EQ(Glossa_MenuTexts(&m.top, nullptr), GLOSSA_ERR_NO_MENU_TABLE);
  // Only the missing table is an error; without a menu there is nothing to do and the call
  // succeeds.
  EXPECT_EQ(Glossa_MenuTexts(nullptr, empty), 0);
  EXPECT_EQ(Glossa_MenuTexts(&m.top, empty), 0);
  EXPECT_EQ(m.top.items[0].text, "file");
}

TEST_F(GlossaTest, DialogTextsSetCaptionAndControls) {
  FakeUi ui;
  FakeDialog dialog;
  dialog.caption = "design";
  dialog.controls[1].text = "ok";
  dialog.controls[7].text = "seven";
  ui.Track(&dialog);
  // Number 0 stands for the caption as well as for the end. The first entry has a text number and
  // so is the caption, while the one with neither number nor wording stops the walk. Otherwise
  // control 1 would end up as "five".
  const GlossaTextEntry table[] = {{0, 20, nullptr}, {1, 30, nullptr},     {7, 999, nullptr},
                                   {8, 5, nullptr},  {0, 0, nullptr},      {1, 5, nullptr}};
  ASSERT_EQ(Glossa_DialogTexts(&dialog, table), 0);
  EXPECT_EQ(dialog.caption, "&File");
  EXPECT_EQ(dialog.controls[1].text, "Save & Close");  // the entries after the end are not used
  EXPECT_EQ(dialog.controls[7].text, "dialogstr(999) not found");
  EXPECT_EQ(dialog.controls.count(8), 0u);  // a control the dialog lacks is passed over

  Glossa_SetMode(5);
  ASSERT_EQ(Glossa_DialogTexts(&dialog, table), 0);
  EXPECT_EQ(dialog.caption, "&&File");
  EXPECT_EQ(dialog.controls[1].text, "Save && Close");

  // The doubled copy is kept to 259 characters.
  const std::string ampersands(200, '&');
  const GlossaTextEntry own[] = {{1, 0, ampersands.c_str()}, {0, 0, nullptr}};
  ASSERT_EQ(Glossa_DialogTexts(&dialog, own), 0);
  // Doubling gives 400 characters. As 259 is odd, the cut falls back to 129 whole pairs, 258
  // characters, so that no single ampersand is left at the end.
  EXPECT_EQ(dialog.controls[1].text, std::string(258, '&'));

  EXPECT_EQ(Glossa_DialogTexts(&dialog, nullptr), GLOSSA_ERR_NO_DIALOG_TABLE);
}

TEST_F(GlossaTest, LanguageListsInListAndComboBoxes) {
  FakeUi ui;
  FakeControl list, combo;
  // An entry left from before shows that filling the box empties it first.
  list.items.emplace_back("old", 1);
  EXPECT_EQ(Glossa_InsertLanguagesToListbox(&list, GLOSSA_ATT_UI_LANGUAGES), 3);
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.boxKind, 0);
  // Each item carries its language code as data, which is how a selected row leads back to a
  // language.
  EXPECT_EQ(list.items[0], (std::pair<std::string, intptr_t>("English", 1512)));
  EXPECT_EQ(list.items[1], (std::pair<std::string, intptr_t>("Suomi", 1510)));
  EXPECT_EQ(list.items[2], (std::pair<std::string, intptr_t>("Русский", 1528)));

  EXPECT_EQ(Glossa_InsertLanguagesToCombobox(&combo, GLOSSA_ATT_PRINT_LANGUAGES), 2);
  EXPECT_EQ(combo.boxKind, 1);
  ASSERT_EQ(combo.items.size(), 2u);
  EXPECT_EQ(combo.items[1], (std::pair<std::string, intptr_t>("LNG 1511", 1511)));  // no name stored

  // Not a list of the header: the box is emptied and nothing listed.
  EXPECT_EQ(Glossa_InsertLanguagesToListbox(&list, 1101), 0);
  // A language's own text attribute is no language list either.
  EXPECT_EQ(Glossa_InsertLanguagesToListbox(&list, 1512), 0);
  EXPECT_TRUE(list.items.empty());
}

TEST_F(GlossaTest, LanguageDialogReturnsTheChoice) {
  FakeUi ui;
  struct Case {
    const char* what;
    DialogScript script;
    int32_t expected;
  };
  // A script gives the selected row, then the message, the control and the notification. Row 2 is
  // the third language, 1528. OK with nothing selected gives 0, whereas leaving the dialog gives
  // the current language whatever row is selected.
  const Case cases[] = {
      {"OK on the third", {2, GLOSSA_MSG_COMMAND, GLOSSA_ID_OK, GLOSSA_NOTIFY_CLICKED}, 1528},
      {"double click", {1, GLOSSA_MSG_COMMAND, 101, GLOSSA_NOTIFY_DBLCLK}, 1510},
      {"OK without a selection", {-1, GLOSSA_MSG_COMMAND, GLOSSA_ID_OK, GLOSSA_NOTIFY_CLICKED}, 0},
      {"Cancel", {2, GLOSSA_MSG_COMMAND, GLOSSA_ID_CANCEL, GLOSSA_NOTIFY_CLICKED}, 1511},
      {"closing the window", {2, GLOSSA_MSG_CLOSE, 0, 0}, 1511},
  };
  // 1511 is not among the three languages offered, so a result of 1511 can only be the current
  // language and not a selected row.
  Glossa_SelectLng(1511);
  for (const Case& c : cases) {
    ui.script = c.script;
    EXPECT_EQ(Glossa_UserSelectLng(nullptr), c.expected) << c.what;
    EXPECT_EQ(Glossa_GetLng(), 1511) << "the dialog does not select the language";
  }
  ASSERT_NE(ui.lastTemplate, nullptr);
  EXPECT_EQ(ui.lastTemplate->id, 10);
  EXPECT_EQ(ui.lastDialog.caption, "Select language");
  EXPECT_EQ(ui.lastDialog.controls[1].text, "OK");
  EXPECT_EQ(ui.lastDialog.controls[2].text, "Avbryt");  // translated in the current language
  EXPECT_EQ(ui.lastDialog.controls[101].items.size(), 3u);
}

TEST_F(GlossaTest, PrintLanguageDialogOffersThePrintList) {
  FakeUi ui;
  ui.script = {1, GLOSSA_MSG_COMMAND, GLOSSA_ID_OK, GLOSSA_NOTIFY_CLICKED};
  // Row 1 is 1511 in the print list but 1510 in the other one, so the result shows which list was
  // offered.
  EXPECT_EQ(Glossa_UserSelectPrintLng("Tulostuskieli"), 1511);
  EXPECT_EQ(ui.lastDialog.caption, "Tulostuskieli");
  EXPECT_EQ(ui.lastDialog.controls[101].items.size(), 2u);
}

TEST_F(GlossaTest, LanguageDialogWithoutUserInterface) {
  // No FakeUi is made here, so no dialog can be shown. The -1 differs from the 0 of an OK without
  // a selection.
  EXPECT_EQ(Glossa_UserSelectLng(nullptr), -1);
  EXPECT_EQ(sellngdlgproc(nullptr, GLOSSA_MSG_INITDIALOG, 0, 0), 0);
}

TEST_F(GlossaTest, UnknownDialogMessagesAreLeftToTheSystem) {
  FakeUi ui;
  FakeDialog dialog;
  // Naming the control is enough to create it, here as an empty list.
  dialog.controls[101];
  ui.Track(&dialog);
  EXPECT_EQ(sellngdlgproc(&dialog, 0x0200u, 0, 0), 0);
  // The notification is 0; the same command with GLOSSA_NOTIFY_DBLCLK would accept the row and end
  // the dialog.
  EXPECT_EQ(sellngdlgproc(&dialog, GLOSSA_MSG_COMMAND, 101, 0), 0);  // a single click in the list
  EXPECT_FALSE(dialog.ended);
}

}  // namespace
