// The drawing form, the media list and the medium editor, driven off screen
// on the program folder's databases and a medium file of their own.
#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "DlgBrowseFluidDB.h"
#include "DlgValiAineMuu6.h"
#include "Form_Orbis_DrawingDB1.h"
#include "GlossaTextSource.h"
#include "NumEdit.h"
#include "UIForms.h"
#include "WmfImage.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

// Moves the product database folder (ProductFolder_test.cpp).
void UseProductFolder(const std::string& folder);

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

// Collects the messages shown while it lives and answers questions as told.
class TAnswers {
 public:
  // The handler captures this object and reads answer_ when a message arrives, so Answer also
  // changes the replies to later questions. Messages without Yes and No buttons get Ok.
  explicit TAnswers(platform::MessageResult answer = platform::MessageResult::Yes)
      : answer_(answer), scope_([this](const platform::Message& m) {
          Messages.push_back(m);
          if (m.buttons == platform::MessageButtons::YesNo) return answer_;
          return platform::MessageResult::Ok;
        }) {}
  void Answer(platform::MessageResult answer) { answer_ = answer; }
  std::vector<platform::Message> Messages;

 private:
  platform::MessageResult answer_;
  // Declared last, so it is built after the list and the answer its handler uses and destroyed
  // before them.
  platform::MessageSinkScope scope_;
};

// The program's language texts, a medium file in a folder of its own.
class DataForms : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    // A fixed decimal point keeps expected texts such as "2.500" independent of the machine's
    // locale.
    platform::SetDecimalSeparator('.');
    // The process id keeps test runs at the same time apart; the removal that follows clears what
    // an earlier process with the same id left.
    folder_ = fs::temp_directory_path() / ("kd_dataforms_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    SetMediumDBFolders(ProgramDir(), folder_.string());
    UseProductFolder(ProgramDir());
  }
  // The drawing database is shared by the whole process, so a test that stopped early may leave
  // references behind; the loop gives them back until the handle is negative. The folder is
  // deleted last, when the databases no longer point to it.
  void TearDown() override {
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    UseProductFolder("");
    SetMediumDBFolders("", "");
    ReleaseTextBinding();
    fs::remove_all(folder_);
  }

  // The pressure is given in Pa whatever the unit, which affects how it is shown and typed but not
  // how it is stored. The enthalpy of 7 has no field in the editor, so it can show that such
  // values survive an edit.
  static TMediumItem Medium(const std::string& name, double tC, double pPa, int32_t unit) {
    TMediumItem item;
    TMuuAineRec& m = item.Rec.MuuAine;
    m.M_Nimi = name;
    m.M_T = tC + 273.15;
    m.M_p = pPa;
    m.M_Rho = 1040;
    m.M_cp = 3700;
    m.M_Lambda = 0.5;
    m.M_Nyy = 2.5e-6;
    m.M_T_JP = 273.15 - 20;
    m.M_Entalpia = 7;
    item.PressureUnit = unit;
    return item;
  }
  // Reads back what is stored, up to 50 media; a failed read gives an empty list.
  static std::vector<TMediumItem> Stored() {
    std::vector<TMediumItem> items(50);
    items.resize(static_cast<size_t>(std::max(0, ReadAllMedia(items))));
    return items;
  }
  // A cell that does not exist reads as empty, so a comparison fails instead of following a null
  // pointer.
  static std::string Cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    return item ? StdStr(item->text()) : std::string();
  }

  fs::path folder_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The drawing form.

TEST_F(DataForms, TheDrawingFormFindsAndFitsTheProductsPicture) {
  TForm_Orbis_DrawingDB1 form;
  EXPECT_EQ(StdStr(form.windowTitle()), "Dimension drawing");
  ASSERT_EQ(form.OpenDB(), 0);
  // An unknown product is tried first, so the search has to be able to fail as well as succeed.
  EXPECT_FALSE(form.Search(22, 999999, 1));
  ASSERT_TRUE(form.Search(22, 2201, 1));
  EXPECT_EQ(form.Found().Side, "V");
  form.AreaWidth = 300;
  form.AreaHeight = 200;
  TDrawingFit fit;
  ASSERT_TRUE(form.FitPicture(fit)) << form.PictureError();
  ASSERT_TRUE(fit.Graphic);
  EXPECT_EQ(form.Image1->Picture(), fit.Graphic);
  // The expected size comes from the same function the form uses, so this checks that the form
  // passes the right numbers, not the formula itself. The check that one side touches the 300 x
  // 200 area stands apart from it.
  const TFitSize expected = FitPictureSize(fit.Graphic->Width(), form.Found().NominalWidth,
                                           form.Found().NominalHeight, 300, 200);
  EXPECT_EQ(fit.Width, expected.Width);
  EXPECT_EQ(fit.Height, expected.Height);
  EXPECT_DOUBLE_EQ(fit.Scale, expected.Scale);
  EXPECT_TRUE(fit.Width == 300 || fit.Height == 200);

  // The picture is drawn: lines and letters leave dark pixels.
  form.resize(fit.Width, fit.Height);
  form.show();
  const QImage image = form.Image1->grab().toImage();
  // The form's layout has no margins, so the image fills the form and has the fitted size.
  ASSERT_EQ(image.width(), fit.Width);
  // Counts the pixels darker than middle grey; more than 200 rules out a blank picture without
  // depending on the exact rendering.
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 200);
  form.CloseDB();
  // The form held the sole reference, so its closing shuts the database.
  EXPECT_EQ(DrawingDBHandle(), -1);
}

TEST_F(DataForms, EachFormHoldsItsOwnAccessToTheDrawingDatabase) {
  TForm_Orbis_DrawingDB1 viewer;
  ASSERT_EQ(viewer.OpenDB(), 0);
  ASSERT_EQ(viewer.OpenDB(), 0);
  EXPECT_EQ(DrawingDBReferences(), 1) << "a form holds one reference however often it opens";
  {
    // A second form in its own block, so that its destruction can be watched while the first stays
    // open.
    auto sheet = std::make_unique<TForm_Orbis_DrawingDB1>();
    ASSERT_EQ(sheet->OpenDB(), 0);
    EXPECT_TRUE(sheet->Search(22, 2201, 0));
    sheet->CloseDB();
    // The repeated close must not give back the reference that belongs to viewer.
    sheet->CloseDB();
    // The database itself is still open through viewer; the form refuses because it holds no
    // access of its own.
    EXPECT_FALSE(sheet->Search(22, 2201, 0)) << "a closed form finds nothing";
    // Opened again so that the destructor has a reference to give back.
    ASSERT_EQ(sheet->OpenDB(), 0);
  }  // destroyed while open: its reference goes with it
  EXPECT_EQ(DrawingDBReferences(), 1);
  EXPECT_TRUE(viewer.Search(22, 2201, 0)) << "the other form's closing left the database open";
  viewer.CloseDB();
  EXPECT_EQ(DrawingDBHandle(), -1);
}

TEST_F(DataForms, ADrawingWithoutSizeOrPictureShowsNoPicture) {
  const fs::path db = folder_ / "drw";
  fs::create_directories(db / "WMF");
  // The one picture copied is the vertical model's, so a record that names another file fails at
  // loading.
  fs::copy_file(fs::path(ProgramDir()) / "WMF/MP22_2201V.wmf", db / "WMF/MP22_2201V.wmf");
  // Builds a small drawing database from the test data with the data tool; the command is printed
  // if it fails.
  const std::string command = std::string(KD_DATABUILD) + " " + KD_PRODUCT_DICTIONARY + " " +
                              (db / "AkDatab.DDX").string() + " " + KD_DATA_FIXTURES +
                              "/drawings " + (db / "AkDRW.DB").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  UseProductFolder(db.string());
  TForm_Orbis_DrawingDB1 form;
  ASSERT_EQ(form.OpenDB(), 0);
  form.AreaWidth = form.AreaHeight = 150;
  // Both models have a record, so Search succeeds and the refusal has to come from FitPicture.
  for (int32_t model : {1, 0}) {
    SCOPED_TRACE(model);
    ASSERT_TRUE(form.Search(22, 2201, model));
    TDrawingFit fit;
    // A value from before the call shows that FitPicture resets the fit even when it fails.
    fit.Width = 1;
    EXPECT_FALSE(form.FitPicture(fit));
    EXPECT_EQ(fit.Width, 0);
    EXPECT_EQ(fit.Height, 0);
    EXPECT_EQ(fit.Scale, 0);
    EXPECT_FALSE(fit.Graphic);
    EXPECT_FALSE(form.Image1->Picture());
    EXPECT_FALSE(form.PictureError().empty());
  }
  form.CloseDB();
}

// ---------------------------------------------------------------------------
// The media list.

TEST_F(DataForms, TheListShowsTheMediaAndOKTakesThePickedOneAsStored) {
  ASSERT_EQ(WriteMedium("", MediumOpNew, Medium("Glycol 25", -5, 250e3, 0)), 0);
  TMediumItem gas = Medium("Process gas", 40, 3.5e5, 2);
  // Phase 2 is the one the grid names "Gas"; the first medium keeps the default phase and shows as
  // "Liquid".
  gas.Rec.MuuAine.M_OloMuoto = 2;
  ASSERT_EQ(WriteMedium("", MediumOpNew, gas), 0);

  TValiaineRec medium;
  // Two values to follow: Aine must turn to 0 on OK, while Paine is no part of what is picked and
  // must stay.
  medium.Aine = 3;
  medium.Paine = 101325;
  TDlgBrowseFluidDB dlg(nullptr, medium);
  EXPECT_EQ(StdStr(dlg.windowTitle()), "User media");
  EXPECT_EQ(StdStr(dlg.AddBtn->text()), "Add...");
  // The header counts as a row, so two media make three.
  ASSERT_EQ(dlg.StringGrid1->rowCount(), 3);
  ASSERT_EQ(dlg.StringGrid1->columnCount(), 10);
  EXPECT_EQ(Cell(dlg.StringGrid1, 0, 0), "Name");
  EXPECT_EQ(Cell(dlg.StringGrid1, 0, 9), "Unit");
  EXPECT_EQ(dlg.StringGrid1->columnWidth(0), 90);
  EXPECT_EQ(dlg.StringGrid1->columnWidth(9), 45);
  // Traced from the record: 313.15 K shows as 40, 2.5e-6 as 2.5000 and 3.5e5 Pa in unit 2 as 3.5
  // bar.
  const std::vector<std::string> row2 = {"Process gas", "40", "1040.0", "3700.0", "0.5000",
                                         "2.5000", "-20", "Gas", "3.5", "bar"};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(Cell(dlg.StringGrid1, 2, c), row2[static_cast<size_t>(c)]) << c;
  EXPECT_EQ(Cell(dlg.StringGrid1, 1, 7), "Liquid");
  EXPECT_EQ(Cell(dlg.StringGrid1, 1, 8), "250.0");
  EXPECT_TRUE(dlg.DeleteBtn->isEnabled());
  EXPECT_TRUE(dlg.EditBtn->isEnabled());
  EXPECT_EQ(dlg.Working().Aine, 0) << "the working record is a user medium";

  // Row 2 is the second medium because row 0 is the header; the column makes no difference to the
  // pick.
  dlg.StringGrid1->setCurrentCell(2, 3);
  QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(medium.Aine, 0);
  EXPECT_EQ(medium.MuuAine.M_Nimi, "Process gas");
  EXPECT_EQ(medium.MuuAine.M_p, 3.5e5) << "the stored pressure in Pa, not multiplied again";
  EXPECT_EQ(medium.MuuAine.M_OloMuoto, 2);
  // Compared as float because the stored temperature comes back in single precision.
  EXPECT_FLOAT_EQ(static_cast<float>(medium.MuuAine.M_T), 313.15f);
  EXPECT_EQ(medium.Paine, 101325);
}

TEST_F(DataForms, CancelKeepsTheRecordAndAnEmptyListOffersOnlyAdding) {
  TValiaineRec medium;
  medium.Aine = 3;
  medium.MuuAine.M_Nimi = "before";
  TDlgBrowseFluidDB dlg(nullptr, medium);
  // The header remains even without media, and with no medium to act on, Delete and Edit are
  // disabled.
  EXPECT_EQ(dlg.StringGrid1->rowCount(), 1);
  EXPECT_FALSE(dlg.DeleteBtn->isEnabled());
  EXPECT_FALSE(dlg.EditBtn->isEnabled());
  EXPECT_TRUE(dlg.AddBtn->isEnabled());
  QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  // The list works on its own copy, whose Aine is 0 from the start, so the 3 here shows that
  // Cancel did not copy it back.
  EXPECT_EQ(medium.Aine, 3);
  EXPECT_EQ(medium.MuuAine.M_Nimi, "before");
}

TEST_F(DataForms, DeleteAsksFirstAndRefillsTheList) {
  // Stored in this order into an empty file, the media get the numbers 1, 2 and 3.
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(WriteMedium("", MediumOpNew, Medium(name, 0, 1e5, 0)), 0);
  TValiaineRec medium;
  TDlgBrowseFluidDB dlg(nullptr, medium);
  // Grid row 2 holds "B", the second medium.
  dlg.StringGrid1->setCurrentCell(2, 0);
  // The first click is answered No and must delete nothing; the same click is then repeated with
  // Yes.
  TAnswers answers(platform::MessageResult::No);
  QTest::mouseClick(dlg.DeleteBtn, Qt::LeftButton);
  ASSERT_EQ(answers.Messages.size(), 1u);
  EXPECT_EQ(answers.Messages[0].text, "Delete this medium?\rB");
  EXPECT_EQ(Stored().size(), 3u);
  answers.Answer(platform::MessageResult::Yes);
  QTest::mouseClick(dlg.DeleteBtn, Qt::LeftButton);
  // Header, "A" and "C" remain, and "C" has moved up into row 2.
  EXPECT_EQ(dlg.StringGrid1->rowCount(), 3);
  EXPECT_EQ(Cell(dlg.StringGrid1, 2, 0), "C");
  ASSERT_EQ(Stored().size(), 2u);
  // Deleting does not renumber: "C" keeps number 3 although it is now the second medium.
  EXPECT_EQ(Stored()[1].ObjectId, "3");
  // Another program deleted the medium meanwhile: the failure is shown.
  ASSERT_EQ(WriteMedium("3", MediumOpDelete, {}), 0);
  answers.Messages.clear();
  dlg.StringGrid1->setCurrentCell(2, 0);
  QTest::mouseClick(dlg.DeleteBtn, Qt::LeftButton);
  // The question comes first and the failure after it, hence two messages.
  ASSERT_EQ(answers.Messages.size(), 2u);
  EXPECT_EQ(answers.Messages[1].text, "The medium could not be deleted.");
  EXPECT_EQ(answers.Messages[1].kind, platform::MessageKind::Error);
  // The list is refilled after the failed delete too, leaving the header and "A".
  EXPECT_EQ(dlg.StringGrid1->rowCount(), 2) << "the list shows what is stored";
}

TEST_F(DataForms, AListWhoseDatabaseCannotBeOpenedSaysSo) {
  // This folder is not created, so the medium file in it cannot be opened.
  SetMediumDBFolders(ProgramDir(), (folder_ / "missing").string());
  TAnswers answers;
  TValiaineRec medium;
  TDlgBrowseFluidDB dlg(nullptr, medium);
  // The constructor fills the grid, so the message is there before the dialog is shown.
  ASSERT_EQ(answers.Messages.size(), 1u);
  EXPECT_EQ(answers.Messages[0].text, "The user-medium database cannot be opened.");
  EXPECT_EQ(dlg.StringGrid1->rowCount(), 1);
  EXPECT_FALSE(dlg.EditBtn->isEnabled());
}

TEST_F(DataForms, EditingFromTheListStoresTheChangeAndAddingTakesTheFreeNumber) {
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(WriteMedium("", MediumOpNew, Medium(name, 0, 1e5, 0)), 0);
  // Leaves a gap at number 2 for the new medium to take, and puts "C" in grid row 2.
  ASSERT_EQ(WriteMedium("2", MediumOpDelete, {}), 0);
  TValiaineRec medium;
  TDlgBrowseFluidDB dlg(nullptr, medium);
  // Edit the second row ("C", number 3): rename it.
  dlg.StringGrid1->setCurrentCell(2, 0);
  bool seen = false;
  // The click on Edit returns when the modal editor has closed, so the work inside the editor is
  // queued beforehand and runs in the editor's own event loop.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<TDlgValiAineMuu6*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    seen = true;
    EXPECT_EQ(StdStr(editor->Ed_Name->text()), "C");
    editor->Ed_Name->setText("C renamed");
    QTest::mouseClick(editor->OKBtn, Qt::LeftButton);
  });
  QTest::mouseClick(dlg.EditBtn, Qt::LeftButton);
  // A failed ASSERT inside the lambda leaves just the lambda, so the flag shows whether the editor
  // was really reached.
  ASSERT_TRUE(seen);
  EXPECT_EQ(Cell(dlg.StringGrid1, 2, 0), "C renamed");
  // Add: the new medium starts from the picked one and gets number 2.
  seen = false;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<TDlgValiAineMuu6*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    seen = true;
    // The name is not taken over from the picked medium, and the unit starts at 0.
    EXPECT_TRUE(editor->Ed_Name->text().isEmpty());
    EXPECT_EQ(editor->CBox_pUnit->currentIndex(), 0);
    editor->Ed_Name->setText("New one");
    QTest::mouseClick(editor->OKBtn, Qt::LeftButton);
  });
  QTest::mouseClick(dlg.AddBtn, Qt::LeftButton);
  ASSERT_TRUE(seen);
  const std::vector<TMediumItem> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  // The media come back ordered by number, so the new one with the freed number 2 stands before "C
  // renamed" with number 3.
  EXPECT_EQ(stored[1].ObjectId, "2");
  EXPECT_EQ(stored[1].Rec.MuuAine.M_Nimi, "New one");
  EXPECT_EQ(stored[2].Rec.MuuAine.M_Nimi, "C renamed");
  EXPECT_EQ(dlg.StringGrid1->rowCount(), 4);
}

TEST_F(DataForms, BrowseFluidDBShowsTheListModallyAndRestoresTheCursor) {
  ASSERT_EQ(WriteMedium("", MediumOpNew, Medium("Only", 5, 2e5, 1)), 0);
  // Stays -1 if the hook is not called with busy set; a depth of 1 means one wait cursor while the
  // list is built.
  int busyDuringBuild = -1;
  platform::SetWaitCursorHook([&](bool busy) {
    if (busy) busyDuringBuild = platform::WaitCursorDepth();
  });
  TValiaineRec medium;
  // OK is clicked without choosing a row, so the list must have made its first medium current by
  // itself.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<TDlgBrowseFluidDB*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(platform::WaitCursorDepth(), 0) << "the cursor is back while the list is up";
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(BrowseFluidDB(nullptr, medium), QDialog::Accepted);
  // The hook refers to a local variable, so it is taken off before the test ends.
  platform::SetWaitCursorHook({});
  EXPECT_EQ(busyDuringBuild, 1);
  EXPECT_EQ(medium.MuuAine.M_Nimi, "Only");
  EXPECT_EQ(medium.MuuAine.M_p, 2e5);
}

// ---------------------------------------------------------------------------
// The medium editor.

TEST_F(DataForms, TheEditorShowsAndStoresTheFieldsInTheirUnits) {
  TMediumItem item = Medium("Brine", -10, 2.5e5, 2);
  // The first medium in an empty file gets number 1; the item must carry it, as it would when it
  // comes from the list.
  item.ObjectId = "1";
  ASSERT_EQ(WriteMedium("", MediumOpNew, item), 0);
  item.Rec.MuuAine.M_T_c = 500;  // kept though not shown
  TAnswers answers(platform::MessageResult::Yes);
  TDlgValiAineMuu6 dlg(nullptr, MediumEditChange, item);
  EXPECT_EQ(StdStr(dlg.windowTitle()), "User medium");
  EXPECT_EQ(StdStr(dlg.Ed_Name->text()), "Brine");
  EXPECT_EQ(StdStr(dlg.NumEd_T->text()), "-10");
  // 2.5e5 Pa divided by the factor 1e5 of unit 2, with the field's three decimals.
  EXPECT_EQ(StdStr(dlg.NumEd_p->text()), "2.500") << "bar";
  EXPECT_EQ(dlg.CBox_pUnit->currentIndex(), 2);
  EXPECT_EQ(StdStr(dlg.NumEd_Nyy->text()), "2.500");
  EXPECT_EQ(StdStr(dlg.NumEd_TJP->text()), "-20");
  EXPECT_TRUE(dlg.RBtn_Liquid->isChecked());

  dlg.NumEd_T->setText("20");
  dlg.NumEd_p->setText("1.5");
  // Choosing another unit does not convert the field: 1.5 stays as typed and is stored as 1.5 x
  // 1e6 Pa.
  dlg.CBox_pUnit->setCurrentIndex(1);
  dlg.NumEd_Nyy->setText("1.25");
  dlg.RBtn_Gas->setChecked(true);
  dlg.OKBtnClick();
  // Its own record carries the name: the question comes and Yes updates it.
  ASSERT_EQ(answers.Messages.size(), 1u);
  EXPECT_EQ(answers.Messages[0].text, "Do you want to overwrite it?\rBrine");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const std::vector<TMediumItem> stored = Stored();
  // Still one medium, so the OK updated the record and added none.
  ASSERT_EQ(stored.size(), 1u);
  const TMuuAineRec& m = stored[0].Rec.MuuAine;
  EXPECT_FLOAT_EQ(static_cast<float>(m.M_T), 293.15f);
  EXPECT_EQ(m.M_p, 1.5e6);
  EXPECT_EQ(stored[0].PressureUnit, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(m.M_Nyy), 1.25e-6f);
  EXPECT_EQ(m.M_OloMuoto, 2);
  EXPECT_EQ(m.M_Entalpia, 7) << "stored and read back unchanged";
  EXPECT_EQ(item.Rec.MuuAine.M_p, 1.5e6) << "the item receives what was stored";
}

TEST_F(DataForms, TheEditorRefusesAnEmptyNameAndValuesOutOfRange) {
  TMediumItem item = Medium("", 0, 1e5, 0);
  TAnswers answers;
  TDlgValiAineMuu6 dlg(nullptr, MediumEditNew, item);
  dlg.show();
  // The numbers from the item are within their limits, so reading succeeds and the empty name is
  // what stops the OK.
  dlg.OKBtnClick();
  ASSERT_EQ(answers.Messages.size(), 1u);
  EXPECT_EQ(answers.Messages[0].text, "Please give a name.");
  EXPECT_EQ(answers.Messages[0].kind, platform::MessageKind::Error);
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.focusWidget(), dlg.Ed_Name);

  // With a name given, the density of 0 is the one fault left: it lies below the lower limit of
  // 0.001, and the message must name both the field and that limit.
  dlg.Ed_Name->setText("Thin");
  dlg.NumEd_Rho->setText("0");
  dlg.OKBtnClick();
  ASSERT_EQ(answers.Messages.size(), 2u);
  EXPECT_NE(answers.Messages[1].text.find("Density"), std::string::npos) << answers.Messages[1].text;
  EXPECT_NE(answers.Messages[1].text.find("0.001"), std::string::npos) << answers.Messages[1].text;
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // Neither refusal may have reached the write.
  EXPECT_EQ(MediumCount(), 0) << "nothing stored";
}

TEST_F(DataForms, ANewMediumWithAStoredNameOverwritesItOnlyWhenConfirmed) {
  ASSERT_EQ(WriteMedium("", MediumOpNew, Medium("Twin", 0, 1e5, 0)), 0);
  ASSERT_EQ(WriteMedium("", MediumOpNew, Medium("Other", 0, 1e5, 0)), 0);
  // 30 °C against the stored 0 °C tells an overwritten "Twin" from an untouched one.
  TMediumItem item = Medium("", 30, 2e5, 0);
  TAnswers answers(platform::MessageResult::No);
  TDlgValiAineMuu6 dlg(nullptr, MediumEditNew, item);
  dlg.Ed_Name->setText("Twin");
  dlg.OKBtnClick();
  ASSERT_EQ(answers.Messages.size(), 1u);
  EXPECT_EQ(answers.Messages[0].text,
            "This name is in use already.\rDo you want to overwrite it?\rTwin");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // After No the record still holds 0 °C, that is 273.15 K.
  EXPECT_EQ(Stored()[0].Rec.MuuAine.M_T, 273.15f);

  // The refused question left the dialog open with its fields, so the same OK can be tried again.
  answers.Answer(platform::MessageResult::Yes);
  dlg.OKBtnClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const std::vector<TMediumItem> stored = Stored();
  ASSERT_EQ(stored.size(), 2u) << "overwritten, not added";
  EXPECT_EQ(stored[0].ObjectId, "1");
  EXPECT_FLOAT_EQ(static_cast<float>(stored[0].Rec.MuuAine.M_T), 303.15f);
  // The item began without a number and takes that of the record it overwrote.
  EXPECT_EQ(item.ObjectId, "1");
}

TEST_F(DataForms, AFailedWriteKeepsTheEditorOpen) {
  // The folder does not exist, so counting the media and writing the new one both fail.
  SetMediumDBFolders(ProgramDir(), (folder_ / "missing").string());
  TMediumItem item = Medium("", 0, 1e5, 0);
  TAnswers answers;
  TDlgValiAineMuu6 dlg(nullptr, MediumEditNew, item);
  dlg.Ed_Name->setText("Lost");
  dlg.OKBtnClick();
  ASSERT_FALSE(answers.Messages.empty());
  // Just the last message is compared, which allows others to come before it.
  EXPECT_EQ(answers.Messages.back().text,
            "The medium could not be stored in the user-medium database.");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // What the user typed is still there for another try.
  EXPECT_EQ(StdStr(dlg.Ed_Name->text()), "Lost");
}
