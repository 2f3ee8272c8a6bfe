// The project dialogs as the selection windows use them, driven under
// QTest off screen: the file dialogs answered by the tests, the modal
// dialogs driven by timers, with records of both window families.
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

#include "DialogTestSupport.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PDlgCom.h"
#include "PDlgOpn4.h"
#include "PDlgSav2.h"
#include "POptions.h"
#include "PPrjDialogRules.h"
#include "PSettings.h"
#include "UIForms.h"
#include "WidgetLayoutCheck.h"
#include "platform/ShareModeFile.h"

namespace {

// Answers the file dialogs with the given file (empty: cancel) and notes
// the folder each one started in.
class TFileAnswers {
 public:
  // The hook captures this object and reads Answer when a dialog asks, so a test can change Answer
  // between two dialogs without installing the hook again.
  TFileAnswers() {
    SetProjectFileChoice([this](QFileDialog& dialog) {
      Folders.push_back(StdStr(dialog.directory().absolutePath()));
      Modes.push_back(dialog.acceptMode());
      return Answer;
    });
  }
  // The hook must go with the object, or a later file dialog would call into a destroyed one.
  ~TFileAnswers() { SetProjectFileChoice(nullptr); }
  std::string Answer;
  std::vector<std::string> Folders;
  std::vector<QFileDialog::AcceptMode> Modes;
};

// Runs `drive` on the modal dialog of type T once it is up.
template <typename T>
void WhenModal(std::function<void(T*)> drive) {
  // The zero timer fires in the event loop that the modal call starts, so WhenModal has to be
  // called before the dialog is run. The cast gives null when the active modal widget is of
  // another type.
  QTimer::singleShot(0, [drive] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    drive(dialog);
    // Ends the modal loop when `drive` left the dialog open, since the test would otherwise wait
    // in exec() for a user. A dialog that `drive` closed is no longer the active modal widget and
    // is left alone.
    if (QApplication::activeModalWidget() == dialog) dialog->reject();
  });
}

using ProjectDialogs = DialogFolder;

}  // namespace

TEST_F(ProjectDialogs, FileDialogsShowProjectFilesOfEitherCaseWithoutADefaultExtension) {
  TFormComDlg host(nullptr);
  for (QFileDialog* dialog : {host.OpenDialog1, host.SaveDialog1}) {
    // With a default suffix the dialog would complete the name itself; here the save adds ".KDW",
    // as the next test shows.
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    const QStringList filters = dialog->nameFilters();
    ASSERT_EQ(filters.size(), 1);
    // The file type by its name in the default language (the test binds no
    // language).
    EXPECT_TRUE(filters[0].startsWith("KDW files ("));
    // The patterns of the filter, matched as the dialog matches names.
    const QString patterns = filters[0].section('(', 1).chopped(1);
    // Matching is case-sensitive, so "PLAN.KDW" is shown only if the patterns themselves cover
    // capitals. The converted wildcard is anchored at both ends, which is why "plan.kdw.bak" must
    // fail although it contains ".kdw".
    auto shown = [&](const QString& name) {
      for (const QString& p : patterns.split(' ', Qt::SkipEmptyParts)) {
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)).match(name).hasMatch()) return true;
      }
      return false;
    };
    EXPECT_TRUE(shown("plan.kdw"));
    EXPECT_TRUE(shown("PLAN.KDW"));
    EXPECT_FALSE(shown("plan.kdx"));
    EXPECT_FALSE(shown("plan.kdw.bak"));
  }
  EXPECT_EQ(host.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(host.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
}

TEST_F(ProjectDialogs, BothFamiliesAreSavedAndOpenedThroughTheFileDialogs) {
  TScriptedMessages messages;
  TFileAnswers files;
  QWidget window;
  // Each round runs two file dialogs, a save and then an open, so the six window cases give the 12
  // folders counted after the loop.
  for (const TWindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.Name);
    const TWindowRecords saved = MakeWindowRecords(c, c.Name);
    files.Answer = Path(std::string("case ") + c.Name);
    SaveProjectFile(&window, saved.Input, saved.Def);
    ASSERT_TRUE(platform::FileExists(files.Answer + ".KDW"));
    EXPECT_EQ(files.Modes.back(), QFileDialog::AcceptSave);

    // The receiving records are of the same family but start under another name, so they do not
    // already hold the saved case when the file is opened.
    TWindowRecords opened = MakeWindowRecords(c, "window");
    // The save got the bare name and added ".KDW" itself. The hook's answer stands in for the
    // dialog's result, so the open is given the full file name.
    files.Answer += ".KDW";
    EXPECT_EQ(OpenProjectFile(&window, opened.Input, opened.Def, opened.Element), 1);
    EXPECT_EQ(files.Modes.back(), QFileDialog::AcceptOpen);
    ExpectSameCase(saved.Input, opened.Input);
    // Lohko_class is a plain pointer into the element that opened.Element owns. After an open it
    // must point at the rebuilt element, and both are null in a case without a coil element.
    EXPECT_EQ(opened.Input.Lohko_class, opened.Element.get());
    EXPECT_EQ(static_cast<bool>(opened.Element), c.Element != nullptr);
  }
  // The first dialog started in the private folder, every later one in the
  // folder of the last file saved or opened.
  ASSERT_EQ(files.Folders.size(), 12u);
  EXPECT_EQ(files.Folders[0], private_);
  for (size_t i = 1; i < files.Folders.size(); ++i) EXPECT_EQ(files.Folders[i], folder_) << i;
  EXPECT_EQ(ReadRegString(true, "Directories", "ProjectDirectory"), folder_);
}

// The open dialog itself: the name chosen as it was saved, without the
// ".KDW" the save appended, is taken as that file (its Open button).
TEST_F(ProjectDialogs, TheOpenDialogTakesANameTypedWithoutItsExtension) {
  TScriptedMessages messages;
  QWidget window;
  const TWindowRecords saved = MakeWindowRecords(kWindowCases[0], "typed");
  {
    // The block removes the hook again before the real dialog is driven below.
    TFileAnswers files;
    files.Answer = Path("typed plan");
    SaveProjectFile(&window, saved.Input, saved.Def);
  }
  ASSERT_TRUE(platform::FileExists(Path("typed plan.KDW")));
  messages.Shown.clear();  // the save's own message
  TFormComDlg host(&window);
  QFileDialog& dialog = *host.OpenDialog1;
  // Qt's own dialog is needed here: a platform dialog would not take the name and the accept()
  // from the test.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(QStr(folder_));
  dialog.selectFile("typed plan");
  // accept() is protected in QFileDialog but public in QDialog. The call through the base class
  // still reaches QFileDialog's override, with its handling of the typed name.
  static_cast<QDialog&>(dialog).accept();  // its Open button
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(dialog.selectedFiles().size(), 1);
  EXPECT_EQ(StdStr(dialog.selectedFiles().first()), Path("typed plan.KDW"));
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(ProjectDialogs, CancelledOrFailedFileDialogsKeepTheWindowsInput) {
  TScriptedMessages messages;
  TFileAnswers files;
  TWindowRecords window = MakeWindowRecords(kWindowCases[3], "mine");
  // The address is kept beside a copy of the record, so the checks below can tell the window's own
  // element from an equal one built anew.
  const TElementti* own = window.Element.get();
  const TInputRec before = window.Input;

  // An empty answer is a cancel. The save then says nothing, and the open returns 2, the same
  // result as for an unreadable file; only the warning tells the two apart.
  files.Answer = "";
  SaveProjectFile(nullptr, window.Input, window.Def);
  EXPECT_TRUE(messages.Shown.empty());
  EXPECT_EQ(OpenProjectFile(nullptr, window.Input, window.Def, window.Element), 2);

  platform_test::WriteText(Path("damaged.KDW"), "damaged");
  files.Answer = Path("damaged.KDW");
  EXPECT_EQ(OpenProjectFile(nullptr, window.Input, window.Def, window.Element), 2);
  // A file that cannot be read is named in a warning.
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"cannot read " + Path("damaged.KDW") + "\ndamaged"});
  ExpectSameCase(before, window.Input);
  EXPECT_EQ(window.Element.get(), own);
  EXPECT_EQ(window.Input.Lohko_class, own);
  // Neither a cancel nor a failed open may be remembered as the last project folder, so the
  // setting is still empty.
  EXPECT_EQ(ReadRegString(true, "Directories", "ProjectDirectory"), "");
}

// Three attempts on one dialog, an empty name, a name with a path and a good name, each followed
// by a check that the dialog is still visible. Cancel then has to close it at the first click,
// which shows that a refused close does not carry over to the next request.
TEST_F(ProjectDialogs, SaveByNameDialogStaysOpenAfterEverySaveAttempt) {
  TScriptedMessages messages;
  TWindowRecords window = MakeWindowRecords(kWindowCases[1], "Cold room");
  TDlgSaveInputData2 dialog(nullptr, window.Input, window.Def);
  EXPECT_EQ(dialog.windowTitle(), "save by name");
  EXPECT_EQ(dialog.EdNimi->text(), "Cold room");
  EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
  EXPECT_FALSE(dialog.BtnUpdate->isEnabled());
  EXPECT_FALSE(dialog.HelpBtn->isEnabled());
  // A widget in a dialog not yet shown is never visible, so the check on HelpBtn means something
  // only after show().
  dialog.show();
  EXPECT_FALSE(dialog.HelpBtn->isVisible());

  dialog.EdNimi->clear();
  QTest::mouseClick(dialog.BtnAddNew, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"no name"});
  EXPECT_TRUE(std::filesystem::is_empty(private_));

  messages.Shown.clear();
  // The name would lead out of the private folder. It is refused before the input record's
  // SaveName changes.
  dialog.EdNimi->setText("../elsewhere");
  QTest::mouseClick(dialog.BtnAddNew, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"not a file name"});
  EXPECT_EQ(window.Input.SaveName, "Cold room");

  messages.Shown.clear();
  dialog.EdNimi->setText("Store 2");
  dialog.Memo1->setPlainText("second line\nof notes");
  QTest::mouseClick(dialog.BtnAddNew, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"saved Store 2"});
  // The save writes the new name into the window's record as well, so this record can be compared
  // with the file read back below.
  EXPECT_EQ(window.Input.SaveName, "Store 2");
  ASSERT_TRUE(platform::FileExists(PrivatePath("Store 2.KDW")));

  QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  // The result is Rejected although a case was saved: a caller cannot learn from it whether a save
  // took place.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  TWindowRecords back = MakeWindowRecords(kWindowCases[1], "");
  ASSERT_EQ(OpenCaseFromFile(PrivatePath("Store 2.KDW"), back.Input, back.Def, back.Element), ProjectOpened);
  ExpectSameCase(window.Input, back.Input);
}

TEST_F(ProjectDialogs, SaveInputDataDlgSavesEachFamilyModally) {
  TScriptedMessages messages;
  for (const TWindowCase& c : {kWindowCases[2], kWindowCases[5]}) {
    SCOPED_TRACE(c.Name);
    TWindowRecords window = MakeWindowRecords(c, c.Name);
    bool stayedOpen = false;
    // Must be queued before SaveInputDataDlg, which does not return until the dialog closes. The
    // captured locals are still alive then, because the dialog runs within this round of the loop.
    WhenModal<TDlgSaveInputData2>([&](TDlgSaveInputData2* dialog) {
      QTest::mouseClick(dialog->BtnAddNew, Qt::LeftButton);
      stayedOpen = dialog->isVisible();
      QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
    });
    // Nothing is typed, so the name saved is the one the constructor put into EdNimi from the
    // record.
    EXPECT_EQ(SaveInputDataDlg(nullptr, 0, window.Input, window.Def), QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    // The hourglass is counted; zero shows that the scope around the construction has ended.
    EXPECT_EQ(platform::WaitCursorDepth(), 0);
    TWindowRecords back = MakeWindowRecords(c, "");
    // The name is cut to 30 characters.
    EXPECT_EQ(window.Input.SaveName, std::string(c.Name).substr(0, 30));
    ASSERT_EQ(OpenCaseFromFile(PrivatePath(window.Input.SaveName.Str() + ".KDW"), back.Input, back.Def, back.Element),
              ProjectOpened);
    ExpectSameCase(window.Input, back.Input);
  }
}

TEST_F(ProjectDialogs, BrowserShowsTheIndexInItsGrid) {
  TScriptedMessages messages;
  // Window cases 3, 4 and 5 are saved as numbers 1, 2 and 3. A number n is listed as "-n" and
  // stored in "-n.KDW", and SaveNewProject returns the next number: 2 after saving 1.
  for (int32_t n = 1; n <= 3; ++n) {
    const TWindowRecords r = MakeWindowRecords(kWindowCases[n + 2], "p");
    ASSERT_EQ(SaveNewProject(n, false, "", TResultRec1{}, r.Def, r.Input), n + 1);
  }
  TWindowRecords window = MakeWindowRecords(kWindowCases[0], "mine");
  TDlgBrowse_KD_ID_projects dialog(nullptr, true, window.Input, window.Def, window.Element);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "browser");
  EXPECT_EQ(dialog.TabbedNotebook1->tabText(1), "search");
  EXPECT_EQ(dialog.TabbedNotebook1->currentIndex(), TDlgBrowse_KD_ID_projects::ListPage);
  EXPECT_EQ(dialog.focusWidget(), dialog.StringGrid1);
  EXPECT_TRUE(dialog.BtnDelete->isVisible());
  EXPECT_FALSE(dialog.Memo1->isEnabled());
  EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(dialog.LInfo1->text().isEmpty());
  EXPECT_EQ(StdStr(dialog.LInfo2->text()), "PRIV_OX_PATH : " + private_);
  EXPECT_EQ(StdStr(dialog.LNetFD->text()), "projects: " + folder_ + "/");

  QTableWidget* grid = dialog.StringGrid1;
  ASSERT_EQ(grid->rowCount(), 3);
  ASSERT_EQ(grid->columnCount(), 5);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "column0");
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "column4");
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->columnWidth(1), 100);
  EXPECT_EQ(grid->rowHeight(2), 20);
  const char* const expected[3][3] = {{"-1", "label32", "label13"},  // condenser
                                      {"-2", "label31", "label15"},  // evaporator
                                      {"-3", "label31", "label18"}};
  // Column 3 holds the time of saving, which differs from run to run, so it is left out here; the
  // next test checks its form.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(StdStr(grid->item(r, c)->text()), expected[r][c]) << r << "," << c;
    EXPECT_EQ(StdStr(grid->item(r, 4)->text()), kTestUser);
  }

  TDlgBrowse_KD_ID_projects search(nullptr, false, window.Input, window.Def, window.Element);
  EXPECT_EQ(search.TabbedNotebook1->currentIndex(), TDlgBrowse_KD_ID_projects::SearchPage);
}

// One project of every family and process kind listed in each language of
// the program: every cell and heading is drawn whole in its column (the
// text and the margins Qt's style draws it with on either side), the grid
// shows every column unless the dialog is as wide as its screen allows,
// and the saving date is today's in the program's own form, dd.mm.yyyy
// hh:mm, as the sheets print it, whatever the user's locale. The dialog is
// kept as screenshots/projects/<language>_Browser.png.
TEST_F(ProjectDialogs, BrowserShowsEveryColumnWholeAndTheProgramsDateInEveryLanguage) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
  TScriptedMessages messages;
  int32_t number = 1;
  for (const TWindowCase& c : kWindowCases) {
    const TWindowRecords r = MakeWindowRecords(c, "p");
    ASSERT_EQ(SaveNewProject(number, false, "", TResultRec1{}, r.Def, r.Input), number + 1) << c.Name;
    ++number;
  }
  const QString today = QDate::currentDate().toString("dd.MM.yyyy");
  const QRegularExpression dateForm("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$");
  // The fixture's own text binding has to be released before the loop binds the real language
  // texts.
  binding_.reset();
  // The empty string selects English. The other entries begin with a slash, which `language + 1`
  // drops for the picture's name: "/Finnish" gives "Finnish_Browser".
  for (const char* language : {"", "/Finnish", "/Swedish", "/Russian"}) {
    SCOPED_TRACE(*language ? language : "English");
    InitTextBinding(std::make_unique<TGlossaTextSource>(), language);
    LoadLanguageTexts();
    TWindowRecords window = MakeWindowRecords(kWindowCases[0], "mine");
    TDlgBrowse_KD_ID_projects dialog(nullptr, true, window.Input, window.Def, window.Element);
    dialog.show();
    // Lets the pending layout and resize events run, so that the widths measured below are the
    // final ones.
    QApplication::processEvents();
    QTableWidget* grid = dialog.StringGrid1;
    ASSERT_EQ(grid->rowCount(), static_cast<int>(std::size(kWindowCases)));
    // The style draws a cell's text with its focus margin plus one pixel on either side: a margin
    // of 2 gives 2 * (2 + 1) = 6 pixels that the column needs beyond the text.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int headerMargin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const QFontMetrics cells(grid->font()), headers(grid->horizontalHeader()->font());
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
      const int width = grid->columnWidth(c);
      columns += width;
      const QString heading = grid->horizontalHeaderItem(c)->text();
      EXPECT_LE(headers.horizontalAdvance(heading) + headerMargin, width) << "heading \"" << StdStr(heading) << "\"";
      for (int r = 0; r < grid->rowCount(); ++r) {
        const QString text = grid->item(r, c)->text();
        EXPECT_LE(cells.horizontalAdvance(text) + margin, width)
            << "row " << r << ", column " << c << ": \"" << StdStr(text) << "\" is cut";
      }
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QString saved = grid->item(r, 3)->text();
      EXPECT_TRUE(dateForm.match(saved).hasMatch() && saved.startsWith(today)) << StdStr(saved);
    }
    const QRect area = dialog.screen()->availableGeometry();
    // A dialog within 40 pixels of the screen's width could not grow to fit the grid, and there a
    // scroll bar is accepted. On a screen 1024 wide the check applies to dialogs narrower than
    // 984.
    if (dialog.width() < area.width() - 40) {
      EXPECT_LE(columns, grid->viewport()->width()) << "the grid hides a column behind its scroll bar";
    }
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    EXPECT_TRUE(kdtest::SaveScreenshot(&dialog, "projects", std::string(*language ? language + 1 : "English") +
                                                                "_Browser"));
    // The dialog is closed before its texts are released, and the binding is released before the
    // next language sets up its own.
    dialog.close();
    ReleaseTextBinding();
  }
}

TEST_F(ProjectDialogs, BrowserWithoutAnIndexShowsAnEmptyListAndItsReason) {
  TScriptedMessages messages;
  std::filesystem::remove(Path(ProjectIndexName));
  TWindowRecords window = MakeWindowRecords(kWindowCases[3], "mine");
  const TInputRec before = window.Input;
  TDlgBrowse_KD_ID_projects dialog(nullptr, true, window.Input, window.Def, window.Element);
  dialog.show();
  EXPECT_EQ(dialog.StringGrid1->rowCount(), 0);
  EXPECT_EQ(dialog.LInfo1->text(), "no index");
  // The grid has no row, so there is no project to open or delete. Both buttons must leave the
  // dialog open and the records alone.
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  QTest::mouseClick(dialog.BtnDelete, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  ExpectSameCase(before, window.Input);
}

// Each window opens a project saved from a different window case with the same KDModule. The
// number is typed once with blanks around it, " -7 ", and is still found in the list.
TEST_F(ProjectDialogs, BrowserSearchOpensAProjectOfEachFamily) {
  TScriptedMessages messages;
  const TWindowRecords onePhase = MakeWindowRecords(kWindowCases[1], "one-phase");
  const TWindowRecords twoPhase = MakeWindowRecords(kWindowCases[4], "two-phase");
  ASSERT_EQ(SaveNewProject(7, false, "", TResultRec1{}, onePhase.Def, onePhase.Input), 8);
  ASSERT_EQ(SaveNewProject(8, false, "", TResultRec1{}, twoPhase.Def, twoPhase.Input), 9);

  const struct {
    const TWindowCase& window;
    const char* number;
    const char* saveName;
  } cases[] = {{kWindowCases[2], " -7 ", "one-phase"}, {kWindowCases[5], "-8", "two-phase"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    TWindowRecords window = MakeWindowRecords(c.window, "mine");
    bool stayedOpen = false;
    // The first click searches a number that is not listed and must leave the dialog open, the
    // second finds the project and closes it. The state between them is noted in stayedOpen
    // because it cannot be seen once BrowseProjects has returned.
    WhenModal<TDlgBrowse_KD_ID_projects>([&](TDlgBrowse_KD_ID_projects* dialog) {
      EXPECT_EQ(dialog->focusWidget(), dialog->EdStr_kd_id);
      dialog->EdStr_kd_id->setText("-99");
      QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
      stayedOpen = dialog->isVisible();
      dialog->EdStr_kd_id->setText(c.number);
      QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    EXPECT_EQ(BrowseProjects(nullptr, false, window.Input, window.Def, window.Element), QDialog::Accepted);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.Texts().front(), "no such project");
    EXPECT_EQ(window.Input.SaveName, c.saveName);
    EXPECT_EQ(window.Input.KDModule, c.window.KDModule);
    EXPECT_EQ(window.Input.Lohko_class, window.Element.get());
    EXPECT_EQ(platform::WaitCursorDepth(), 0);
    // front() above looks at the first message, so the messages of this round must not remain for
    // the next.
    messages.Shown.clear();
  }
}

TEST_F(ProjectDialogs, BrowserFailurePathsKeepTheDialogOpenAndTheWindowsInput) {
  TScriptedMessages messages;
  const TWindowRecords stored = MakeWindowRecords(kWindowCases[3], "stored");
  ASSERT_EQ(SaveNewProject(1, false, "", TResultRec1{}, stored.Def, stored.Input), 2);
  ASSERT_EQ(SaveNewProject(2, false, "", TResultRec1{}, stored.Def, stored.Input), 3);
  // Spoils the second project's file after it was indexed: the index still lists it, so the list
  // has two rows and the damage shows only on opening.
  platform_test::WriteText(Path("-2.KDW"), "damaged");

  TWindowRecords window = MakeWindowRecords(kWindowCases[0], "mine");
  const TInputRec before = window.Input;
  TDlgBrowse_KD_ID_projects dialog(nullptr, true, window.Input, window.Def, window.Element);
  dialog.show();
  ASSERT_EQ(dialog.Projects().Count, 2);

  // Another family, and the user says No.
  messages.Answers = {false};
  // List rows count from 1, so this is project "-1". It belongs to another family than the
  // window's case, which brings the question; No must stop the opening there.
  dialog.SelectRow(1);
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"other family: label32"});
  // A damaged file: its text, shown by the application's handler.
  messages.Shown.clear();
  // Yes lets the opening go on to the damaged file. Two messages follow, the question about the
  // family and then the error.
  messages.Answers = {true};
  dialog.SelectRow(2);
  QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
  ASSERT_EQ(messages.Shown.size(), 2u);
  EXPECT_EQ(messages.Shown[1].text, "cannot read " + Path("-2.KDW") + "\ndamaged");
  EXPECT_EQ(messages.Shown[1].kind, platform::MessageKind::Error);
  EXPECT_TRUE(dialog.isVisible());
  ExpectSameCase(before, window.Input);
  // The window's case has no coil element, and the failed openings must not have left one behind.
  EXPECT_EQ(window.Element, nullptr);

  // Deleting: another user's entries are refused and the list refreshed.
  messages.Shown.clear();
  // Both projects were saved by kTestUser. Under another user name the delete is refused without
  // asking first, and the user is set back below for the delete that is to succeed.
  ProgramSettings(folder_ + "/kaldora", "someone");
  dialog.SelectRow(1);
  QTest::mouseClick(dialog.BtnDelete, Qt::LeftButton);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"not yours"});
  EXPECT_EQ(dialog.StringGrid1->rowCount(), 2);
  EXPECT_TRUE(platform::FileExists(Path("-1.KDW")));
  ProgramSettings(folder_ + "/kaldora", kTestUser);
  messages.Shown.clear();
  messages.Answers = {true};
  // The damaged project can still be deleted: its row and its file go although the file cannot be
  // read.
  dialog.SelectRow(2);
  QTest::mouseClick(dialog.BtnDelete, Qt::LeftButton);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"delete -2 ?"});
  EXPECT_EQ(dialog.StringGrid1->rowCount(), 1);
  EXPECT_FALSE(platform::FileExists(Path("-2.KDW")));

  QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ExpectSameCase(before, window.Input);
}

// The words of a refused numbered save, as the program's message box shows
// them in each of its languages: every case names its folder (and the
// index where it is to blame) in a wording of the language's own, and is
// kept as screenshots/projects/<language>_Refused_<case>.png.
TEST_F(ProjectDialogs, ARefusedNumberedSaveIsToldInEveryLanguage) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
  const std::string file = Path("-4.KDW");
  const std::string index = Path(ProjectIndexName);
  // Named lists what the wording must contain, whatever the language. It is empty for the two busy
  // cases, which are checked only for a wording of their own.
  struct TCase {
    const char* Name;
    int32_t Code;
    std::string File;
    std::vector<std::string> Named;
  };
  // The first two cases share one code: the wording has to tell a missing folder from a missing
  // index by the path in File. The denied and busy cases are given by their codes alone, and the
  // index is sound while their text is made.
  const TCase cases[] = {
      {"FolderMissing", prjIndexMissing, Path("gone/-0.KDW"), {Path("gone")}},
      {"IndexMissing", prjIndexMissing, file, {folder_}},
      {"IndexDamaged", prjIndexOpenFailed, file, {index, folder_}},
      {"IndexDenied", prjIndexDenied, file, {index, folder_}},
      {"IndexBusy", prjIndexBusy, file, {}},
      {"FileBusy", prjFileBusy, file, {}},
  };
  // Kept so that every case can start from a sound index, whatever the case before it did to the
  // file.
  const std::string sound = platform_test::ReadText(index);
  binding_.reset();
  // English comes first in the loop, so its texts are there to compare with when the other
  // languages follow.
  std::map<std::string, std::string> english;
  for (const char* language : {"", "/Finnish", "/Swedish", "/Russian"}) {
    SCOPED_TRACE(*language ? language : "English");
    InitTextBinding(std::make_unique<TGlossaTextSource>(), language);
    LoadLanguageTexts();
    // Messages go to real message boxes from here on, which the timer below looks for; the sink is
    // taken out again at the end of each language.
    InstallQtMessageSink();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      // The damaged index is there, the missing one is not.
      if (std::string(c.Name) == "IndexMissing") std::filesystem::remove(index);
      if (std::string(c.Name) == "IndexDamaged") platform_test::WriteText(index, "not an index");
      // The detail must be made while the index is still missing or damaged. The sound index is
      // written back straight after it, before the checks.
      const std::string detail = SaveFailureDetail(c.File, c.Code, true);
      platform_test::WriteText(index, sound);
      for (const std::string& named : c.Named) EXPECT_NE(detail.find(named), std::string::npos) << detail;
      if (!*language) {
        english[c.Name] = detail;
      } else {
        EXPECT_NE(detail, english[c.Name]) << "no wording of the language's own";
      }
      std::string shown;
      // Queued before ShowMessage, which waits until the box is closed; accept() closes it.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = StdStr(box->text());
        EXPECT_TRUE(kdtest::SaveScreenshot(box, "projects", std::string(*language ? language + 1 : "English") +
                                                                "_Refused_" + c.Name));
        box->accept();
      });
      platform::ShowMessage("", SaveFailedMessage(file) + "\n" + detail, platform::MessageKind::Warning);
      // Stays empty if the timer found no message box, so this also shows that the box came up.
      EXPECT_FALSE(shown.empty());
    }
    platform::SetMessageSink(nullptr);
    ReleaseTextBinding();
  }
}
