// The result window's print command through a real print service (a CUPS
// scheduler of the test's own with a PDF queue): what the service does not
// take is told to the user with the printer and the service's reason, a
// print that was made says nothing; sheets printed to a file never write
// over each other and the file is left once a printer is there again; the
// copies of the print dialog hold for its own print only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "../../tests/OnePhaseRecords.h"
#include "KdTestEnv.h"
#include "PFrmTul1.h"
#include "PLCResF1.h"
#include "PrintRun.h"
#include "PUIGlob.h"
#include "PrintService.h"
#include "Printer.h"
#include "ResultWindowFixture.h"
#include "platform/Messages.h"

using onephase::Result;
using onephase::TKind;
namespace fs = std::filesystem;

namespace {

class PrintServiceTest : public TResultWindowTest {
 protected:
  void SetUp() override {
    if (const std::string why = kdtest::TPrintService::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    unsetenv("KD_PRINT_PDF_DIR");
    TResultWindowTest::SetUp();
    char pattern[] = "/tmp/kd_printfiles_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    files_ = pattern;
    service_ = std::make_unique<kdtest::TPrintService>();
    sink_ = std::make_unique<platform::MessageSinkScope>([this](const platform::Message& m) {
      messages_.push_back(m);
      return platform::MessageResult::Ok;
    });
    source_ = Result(TKind::DryCooler);
    source_->ValintaRec.Virheet->Clear();
    window_ = ShowLJTulokset(nullptr, *source_);
    WaitFirstShow(window_);
    Pages(TPrintChoices{true, true, false});
  }
  void TearDown() override {
    if (!service_) return;  // skipped
    TResultWindowTest::TearDown();
    sink_.reset();
    service_.reset();
    std::error_code ec;
    fs::remove_all(files_, ec);
  }

  // The sheets the before-print dialog chooses.
  void Pages(TPrintChoices choices) {
    ResultSheets().BeforePrint = [choices](QWidget*, TResultRec1&, TPrintChoices& c) {
      c = choices;
      return true;
    };
  }
  // The window's print button: no print dialog.
  void PrintButton() {
    messages_.clear();
    QTest::mouseClick(window_->SBtnTulosta, Qt::LeftButton);
  }
  // Menu Print: the print dialog, set by `choose`, then the command.
  void MenuPrint(const std::function<void(QPrintDialog&)>& choose) {
    WithPrintDialog([this] { window_->MenuPrint->trigger(); }, choose);
  }
  // Runs `print`, which opens the print dialog; `choose` sets it and it
  // returns OK.
  void WithPrintDialog(const std::function<void()>& print, const std::function<void(QPrintDialog&)>& choose) {
    messages_.clear();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "the print dialog asks: " << box->text().toStdString();
        box->reject();
        return;
      }
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog || seen) return;
      seen = true;
      choose(*dialog);
      // After this call: a question the dialog asks then meets the poll.
      QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    });
    poll.start(20);
    print();
    EXPECT_TRUE(seen) << "the print dialog";
  }
  template <class T>
  static T* Control(QPrintDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(files_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages_) texts.push_back(m.text);
    return texts;
  }
  static std::string PdfInfo(const std::string& file) { return kdtest::RunCommand("pdfinfo '" + file + "'"); }
  static bool Landscape(const std::string& file) {
    std::smatch m;
    const std::string info = PdfInfo(file);
    if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+))"))) return false;
    return std::stod(m[1]) > std::stod(m[2]);
  }
  static std::string PdfText(const std::string& file) {
    return kdtest::RunCommand("pdftotext -layout '" + file + "' - 2>/dev/null");
  }

  std::unique_ptr<kdtest::TPrintService> service_;
  std::unique_ptr<platform::MessageSinkScope> sink_;
  std::vector<platform::Message> messages_;
  std::string files_;
  std::unique_ptr<TResultRec1> source_;
  TFormLJTulokset1* window_ = nullptr;
};

const std::string Queue = kdtest::TPrintService::QueueName;

TEST_F(PrintServiceTest, APrintTheServiceDoesNotTakeIsToldWithThePrinterAndTheServicesReason) {
  Pages(TPrintChoices{true, false, false});
  PrintButton();
  EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(Texts());
  ASSERT_EQ(service_->PagesOfJobs(1), std::vector<int>{1});
  ASSERT_EQ(service_->Documents().size(), 1u);
  EXPECT_NE(PdfText(service_->Documents()[0]).find(source_->TyyppiNimi1), std::string::npos)
      << "the data sheet reached the queue";
  // A paused printer takes the job and keeps it until it goes on.
  service_->Pause();
  PrintButton();
  EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(Texts());
  service_->Resume();
  ASSERT_EQ(service_->PagesOfJobs(2), (std::vector<int>{1, 1}));

  struct TCase {
    const char* state;
    std::function<void()> make, undo;
    std::string reason;  // a part of the service's reason
  };
  kdtest::TPrintService& service = *service_;
  const std::vector<TCase> cases = {
      {"rejecting jobs", [&] { service.Reject(); }, [&] { service.Accept(); }, "not accepting jobs"},
      {"stopped", [&] { service.Stop(); }, [&] { service.Start(); }, LangText(11607)},
      {"deleted", [&] { service.Delete(); }, [] {}, "does not exist"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.state);
    c.make();
    PrintButton();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, platform::MessageKind::Error);
    const std::string& text = messages_[0].text;
    EXPECT_EQ(text.rfind(FormatText(LangText(11604), {Queue, ""}), 0), 0u) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_TRUE(window_->centralWidget()->isEnabled());
    c.undo();
  }
  EXPECT_EQ(service_->PagesOfJobs(2).size(), 2u) << "no job came through";
  EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintServiceTest, SheetsPrintedToAFileGoToFilesOfTheirOwnAndAPrinterTakesOverOnceThere) {
  // A program that started without a print service has no printer.
  service_->Stop();
  Printer().Device().setPrinterName(QString());
  // No printer and no print dialog: the message says what failed.
  PrintButton();
  EXPECT_EQ(Texts(), std::vector<std::string>{FormatText(LangText(11603), {LangText(11606)})});
  EXPECT_TRUE(Files().empty());

  // The dialog offers a file only; the data sheet goes to the file named,
  // the drawing beside it, and the user is told where that went.
  const std::string named = files_ + "/Kaldora.pdf", second = files_ + "/Kaldora-2.pdf";
  MenuPrint([&](QPrintDialog& dialog) {
    if (auto* printers = Control<QComboBox>(dialog, "printers")) {
      EXPECT_EQ(printers->count(), 1);
    }
    if (auto* file = Control<QLineEdit>(dialog, "filename")) file->setText(QString::fromStdString(named));
  });
  EXPECT_EQ(Files(), (std::vector<std::string>{"Kaldora-2.pdf", "Kaldora.pdf"}));
  EXPECT_EQ(Texts(), std::vector<std::string>{FormatText(LangText(11609), {second})});
  EXPECT_EQ(messages_.at(0).kind, platform::MessageKind::Information);
  EXPECT_FALSE(Landscape(named));
  EXPECT_NE(PdfText(named).find(source_->TyyppiNimi1), std::string::npos);
  EXPECT_TRUE(Landscape(second)) << "the drawing sheet";
  const auto written = fs::last_write_time(named);

  // Still no printer: the print button writes new files, none over another.
  PrintButton();
  EXPECT_EQ(Files(), (std::vector<std::string>{"Kaldora-2.pdf", "Kaldora-3.pdf", "Kaldora-4.pdf", "Kaldora.pdf"}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{FormatText(LangText(11609), {files_ + "/Kaldora-3.pdf"}),
                                               FormatText(LangText(11609), {files_ + "/Kaldora-4.pdf"})}));
  EXPECT_EQ(fs::last_write_time(named), written);

  // The service is back: the print goes to its printer, not to a file.
  ASSERT_TRUE(service_->Start());
  PrintButton();
  EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(Files().size(), 4u);
  EXPECT_EQ(service_->PagesOfJobs(2), (std::vector<int>{1, 1}));
}

TEST_F(PrintServiceTest, TheCopiesOfThePrintDialogHoldForItsOwnPrintOnly) {
  MenuPrint([&](QPrintDialog& dialog) {
    if (auto* copies = Control<QSpinBox>(dialog, "copies")) {
      copies->setValue(2);
    }
  });
  EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(service_->PagesOfJobs(2), (std::vector<int>{2, 2})) << "the data sheet and the drawing, two of each";
  PrintButton();
  EXPECT_TRUE(messages_.empty()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(service_->PagesOfJobs(4), (std::vector<int>{2, 2, 1, 1}));

  // One job printed without a command (the selection list, the air-throw
  // pattern) is a print of its own.
  TPrintForm form;
  form.AddLabel("Title", 40, 64, "Kaldora", {"Arial", -10, clBlack, fsBold});
  TSheetPrint sheet;
  sheet.Form = &form;
  TFormPrinting progress(nullptr);
  WithPrintDialog([&] { ASSERT_TRUE(Printer().Setup(window_)); }, [&](QPrintDialog& dialog) {
    if (auto* copies = Control<QSpinBox>(dialog, "copies")) {
      copies->setValue(3);
    }
  });
  ASSERT_TRUE(RunSheetPrint(Printer(), progress, sheet));
  ASSERT_TRUE(RunSheetPrint(Printer(), progress, sheet));
  EXPECT_EQ(service_->PagesOfJobs(6), (std::vector<int>{2, 2, 1, 1, 3, 1}));
}

}  // namespace

