#include "PDlgCom.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFontMetrics>
#include <QStringList>

#include "PElem.h"
#include "PLCGlob.h"
#include "PPrjDialogRules.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/ShareModeFile.h"

namespace {
constexpr int32_t TextProjectFiles = 72995;  // "KDW files" in the language
}  // namespace

std::string ProjectFileFilterText() { return TextByNumberOr(TextProjectFiles, "KDW files") + " (*.kdw *.KDW)"; }

namespace {

TProjectFileChoice& InstalledChoice() {
  static TProjectFileChoice choice;
  return choice;
}

// The places of the dialog's side panel whole ("Tietokone", not "Tieto..."):
// the panel at least as wide as its longest name with its icon and margins.
void WidenSidebar(QFileDialog& dialog) {
  auto* sidebar = dialog.findChild<QAbstractItemView*>("sidebar");
  if (!sidebar || !sidebar->model()) return;
  const QFontMetrics metrics(sidebar->font());
  int widest = 0;
  for (int row = 0; row < sidebar->model()->rowCount(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
  const int icon = sidebar->iconSize().width() > 0 ? sidebar->iconSize().width() : metrics.height();
  sidebar->setMinimumWidth(widest + icon + 4 * metrics.averageCharWidth() + sidebar->frameWidth() * 2);
}

std::string ChooseFile(QFileDialog& dialog) {
  if (InstalledChoice()) return InstalledChoice()(dialog);
  if (dialog.exec() != QDialog::Accepted) return "";
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : StdStr(files.first());
}

// The open dialog: a name typed without its extension that is no file,
// while the name with ".KDW" appended is (as a save appends it), opens
// that file rather than being refused as not found. The dialog keeps no
// default extension: a name of another file opens as typed.
class TProjectOpenDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
      const std::string typed = StdStr(files.first());
      const std::string withExt = WithProjectFileExt(typed);
      if (!platform::FileExists(typed) && platform::FileExists(withExt)) selectFile(QStr(withExt));
    }
    QFileDialog::accept();
  }
};

QFileDialog* MakeDialog(QWidget* owner, const char* name, QFileDialog::AcceptMode mode) {
  QFileDialog* dialog = mode == QFileDialog::AcceptOpen ? new TProjectOpenDialog(owner) : new QFileDialog(owner);
  dialog->setObjectName(name);
  dialog->setAcceptMode(mode);
  dialog->setNameFilter(QStr(ProjectFileFilterText()));
  dialog->setDefaultSuffix(QString());
  // The flows ask before a file is replaced.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  WidenSidebar(*dialog);
  return dialog;
}

}  // namespace

TFormComDlg::TFormComDlg(QWidget* owner) {
  setObjectName("FormComDlg");
  OpenDialog1 = MakeDialog(owner, "OpenDialog1", QFileDialog::AcceptOpen);
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);
  SaveDialog1 = MakeDialog(owner, "SaveDialog1", QFileDialog::AcceptSave);
  SaveDialog1->setFileMode(QFileDialog::AnyFile);
}

TFormComDlg::~TFormComDlg() {
  delete OpenDialog1;
  delete SaveDialog1;
}

TProjectFileChoice SetProjectFileChoice(TProjectFileChoice choice) {
  TProjectFileChoice previous = std::move(InstalledChoice());
  InstalledChoice() = std::move(choice);
  return previous;
}

void SaveProjectFile(QWidget* owner, const TInputRec& input, const TDefRec& def) {
  TFormComDlg host(owner);
  host.SaveDialog1->setDirectory(QStr(ProjectDialogFolder()));
  const std::string chosen = ChooseFile(*host.SaveDialog1);
  if (chosen.empty()) return;
  SaveCaseToFile(chosen, def, input);
}

int OpenProjectFile(QWidget* owner, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>& element,
                    TStoredDefinition* stored) {
  std::string chosen;
  {
    TFormComDlg host(owner);
    host.OpenDialog1->setDirectory(QStr(ProjectDialogFolder()));
    chosen = ChooseFile(*host.OpenDialog1);
  }
  if (chosen.empty()) return ProjectNotOpened;
  return OpenCaseFromFile(chosen, input, def, element, stored);
}
