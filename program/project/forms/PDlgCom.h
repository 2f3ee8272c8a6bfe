#pragma once
// Saving the case of a selection window under a file name and opening a
// project file: the host of the two file dialogs and the two entries the
// selection windows call (menu entries Save, Save as and Open).
#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "POrbisDB_Project.h"

class QFileDialog;
class QWidget;
class TElementti;
struct TDefRec;
struct TInputRec;

// Hosts the open and the save dialog, both with the filter of project
// files ("KDW files", either letter case of the extension) and no default
// extension, owned by the calling window. Never shown itself; the
// filter's name of the files is the language's.
class TFormComDlg : public QObject {
  Q_OBJECT
 public:
  explicit TFormComDlg(QWidget* owner);
  ~TFormComDlg() override;

  QFileDialog* OpenDialog1;
  QFileDialog* SaveDialog1;
};

// The name filter of the file dialogs: the files' name in the language
// (text 72995, "KDW files") and both letter cases of the extension.
std::string ProjectFileFilterText();

// How a file dialog is answered: runs the configured dialog and gives the
// chosen file, empty when the user cancelled. The default runs the dialog
// modally; tests install their own answer.
using TProjectFileChoice = std::function<std::string(QFileDialog& dialog)>;
// Installs a choice; an empty one restores the default. Returns the
// previous one (empty while the default was in place).
TProjectFileChoice SetProjectFileChoice(TProjectFileChoice choice);

// Asks for a file name in the save dialog (starting in the project
// dialogs' folder) and saves the case of the records there without
// results; see SaveCaseToFile. The records are the window's own, read only.
void SaveProjectFile(QWidget* owner, const TInputRec& input, const TDefRec& def);

// Asks for a project file in the open dialog and reads it into the
// window's records: ProjectOpened (1) when it was read, ProjectNotOpened
// (2) otherwise, the records unchanged. `element` is the window's owner of
// the coil element its input record refers to; it takes the rebuilt
// element of the project (none when the project has none) and must live
// as long as the records do. `stored`, when given, takes the definition
// record the project was saved with, whatever its family.
int OpenProjectFile(QWidget* owner, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>& element,
                    TStoredDefinition* stored = nullptr);
