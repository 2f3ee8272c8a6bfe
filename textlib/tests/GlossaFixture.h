/*
 * Gives tests a real language database on disk and a user-interface layer made of plain objects.
 * The database is built once per test suite by running the data builder on the small tables, while
 * the library state is reset and the database opened again for each test. FakeUi installs a table
 * of functions that treat the library's opaque handles as pointers to fake menus, controls and
 * dialogs, so a test can inspect what was written to them. Modal dialogs run from a script:
 * initialisation, one scripted message, then the commands posted meanwhile. Because
 * GlossaTest::SetUp removes the layer, a test based on it must create its FakeUi after that.
 */
#pragma once
// A small language database compiled by the data builder into a fresh
// folder, opened as the text library's database; and a user-interface
// layer of plain objects that records what the library does to it.
#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Glossa.h"
#include "GlossaLibrary.h"

namespace glossa_test {

// Owns a fresh folder under /tmp and deletes it with its contents at the end. The path ends in
// "/", as OpenFrom expects; it is empty when the folder could not be made, and then nothing is
// deleted.
class TempFolder {
 public:
  TempFolder() {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kdglossa_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made ? std::string(made) + "/" : std::string();
  }
  ~TempFolder() {
    // FTW_DEPTH visits the contents before their folder, which remove needs because it deletes
    // only empty folders. FTW_PHYS keeps the walk from following symbolic links out of the folder.
    if (!path_.empty())
      ::nftw(path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
  }
  // A copy would delete the same folder a second time.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The stream closes on return, so a program started afterwards reads the complete file.
inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The dictionary description of the language database (as data/lang has it).
inline const char* kDescription =
    "name GLOSSA\n"
    "idkind numeric\n"
    "class A0 TEXTS\n"
    "table *.tsv class A0 columns id 1512 1510 1511 1528:1251\n";

// Builds GLOSSA.DDX and GLOSSA.DB in the folder from the given table files
// (name -> UTF-8 contents); false with the builder's output on failure.
inline bool BuildDatabase(const std::string& folder, const std::map<std::string, std::string>& tables,
                          std::string* output = nullptr) {
  // The description and the sources must be on disk before the builder starts. File names are
  // appended directly, so the folder must end in "/".
  WriteText(folder + "glossa.dict", kDescription);
  const std::string sources = folder + "src/";
  ::mkdir(sources.c_str(), 0755);
  for (const auto& [name, text] : tables) WriteText(sources + name, text);
  const std::string log = folder + "build.log";
  // The quotes keep a path with spaces in one piece for the shell, so no path may contain a single
  // quote itself. The log takes both output streams, because 2>&1 follows the redirection to the
  // file.
  const std::string command = std::string("'") + KD_DATABUILD + "' '" + folder + "glossa.dict' '" + folder +
                              "GLOSSA.DDX' '" + sources + "' '" + folder + "GLOSSA.DB' > '" + log + "' 2>&1";
  const int rc = std::system(command.c_str());
  // The log is read whether or not the build succeeded.
  if (output) {
    std::ifstream in(log);
    output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return rc == 0;
}

// Texts of the small database. The header gives Finnish (1510) as the
// default language, so that reading it is seen.
inline std::map<std::string, std::string> SmallTables() {
  // The rows differ in their gaps: 7 has no Swedish text, 11 no English one, and 12 stops after
  // English. In C++ source "\\n" leaves a backslash and an n in the table, so row 7 reaches the
  // builder with an escape and not a line break.
  std::string texts =
      "@columns id 1100 1104 1105 1512 1510 1528:1251\n"
      "0\t1512;1510;1528\t1512;1511\t1510\tEnglish\tSuomi\tРусский\n"
      "@columns id 1512 1510 1511 1528:1251\n"
      "5\tfive\tviisi\tfem\n"
      "7\tseven\\nlines\tseitsemän\t\tсемь\n"
      "11\t\tvain oletus\n"
      "12\tback\\\\slash\n"
      "20\t&File\t&Tiedosto\n"
      "21\t&Edit\t&Muokkaa\n"
      "22\tOpen\tAvaa\n"
      "23\tRecent\tViimeiset\n"
      "24\tInsert\tLisää\n"
      "30\tSave & Close\n"
      "9266\tOK\tOK\tOK\tОК\n"
      "9041\tCancel\tPeruuta\tAvbryt\tОтмена\n";
  std::string long_texts = "@columns id 1512\n";
  // Eleven texts of 1000 bytes, 100 filled with 'a' up to 110 filled with 'k'. With terminators
  // they take 11011 bytes, more than the 10240 of the ring, so reading them in turn makes it start
  // again at offset 0.
  for (int n = 100; n <= 110; ++n) long_texts += std::to_string(n) + "\t" + std::string(1000, char('a' + n - 100)) + "\n";
  // At 8001 bytes with its terminator this text still fits the ring whole.
  long_texts += "200\t" + std::string(8000, 'L') + "\n";
  return {{"small.tsv", texts}, {"long.tsv", long_texts}};
}

// Opens the small database as the library's own, in a library state as
// freshly loaded.
class GlossaTest : public ::testing::Test {
 protected:
  // Runs once before the tests of a suite. A failed build is reported here with the builder's
  // output, and the assertion in SetUp then stops each test.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    std::string output;
    built_ = BuildDatabase(folder_->Path(), SmallTables(), &output);
    if (!built_) ADD_FAILURE() << "the data builder failed: " << output;
  }
  static void TearDownTestSuite() {
    // The library lets go of the database before its folder is deleted.
    glossa::ResetState();
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(built_);
    // Must come before OpenFrom, which returns 1 at once when a database is already open and would
    // keep the old one.
    glossa::ResetState();
    Glossa_SetUi(nullptr);
    ASSERT_EQ(glossa::OpenFrom(folder_->Path()), 1) << glossa::LastTrace();
  }
  void TearDown() override {
    Glossa_SetUi(nullptr);
    glossa::ResetState();
  }
  static const std::string& Folder() { return folder_->Path(); }

 private:
  static inline TempFolder* folder_ = nullptr;
  static inline bool built_ = false;
};

// ---- A user-interface layer of plain objects ----

struct FakeMenu;
struct FakeMenuItem {
  int32_t id = 0;  // command ID, 0 separator, -1 popup
  std::string text;
  uint32_t state = 0;
  // Not owned: the test keeps the submenu alive while the menu is in use.
  FakeMenu* sub = nullptr;
};
struct FakeMenu {
  std::vector<FakeMenuItem> items;
};

struct FakeControl {
  std::string text;
  // Stays -1 until the library sets a text limit.
  int32_t limit = -1;
  bool modified = false;
  bool checked = false;
  bool focused = false;
  std::vector<std::pair<std::string, intptr_t>> items;  // list and combo boxes
  int32_t selected = -1;
  int32_t boxKind = -1;  // the combo flag of the last box call
};

// The library holds pointers to the controls as its handles. A std::map keeps its elements in
// place when others are added, so those pointers stay valid.
struct FakeDialog {
  std::string caption;
  std::map<int32_t, FakeControl> controls;
  std::deque<std::pair<int32_t, int32_t>> posted;  // control ID, notification
  bool ended = false;
  intptr_t result = 0;
};

// What the user does in a modal dialog once it is initialised.
struct DialogScript {
  // A negative value leaves the selection as it is.
  int32_t select = -1;                // list item to select in control 101
  uint32_t message = GLOSSA_MSG_COMMAND;
  int32_t control = GLOSSA_ID_OK;     // the command sent
  int32_t notification = GLOSSA_NOTIFY_CLICKED;
};

// One instance may be live at a time, since the installed functions find it through the static
// current_.
class FakeUi {
 public:
  FakeUi() {
    // The lambdas capture nothing, as they must to convert to plain function pointers; setText and
    // runDialog reach the object through this pointer.
    current_ = this;
    GlossaUi ui{};
    ui.menuItemCount = [](void* m) { return static_cast<int32_t>(Menu(m).items.size()); };
    // The call to at() throws for a position outside the menu, so a wrong index from the library
    // fails the test.
    ui.menuItemId = [](void* m, int32_t p) { return Menu(m).items.at(p).id; };
    ui.menuSubMenu = [](void* m, int32_t p) -> void* { return Menu(m).items.at(p).sub; };
    ui.menuItemState = [](void* m, int32_t p) { return Menu(m).items.at(p).state; };
    ui.menuSetItem = [](void* m, int32_t p, const char* text, uint32_t state) {
      Menu(m).items.at(p).text = text;
      Menu(m).items.at(p).state = state;
    };
    ui.dialogItem = [](void* d, int32_t id) -> void* {
      auto& controls = static_cast<FakeDialog*>(d)->controls;
      // Looks up without creating, so an absent control is reported as nil.
      auto it = controls.find(id);
      return it == controls.end() ? nullptr : &it->second;
    };
    ui.setText = [](void* w, const char* text) { current_->SetText(w, text); };
    ui.getText = [](void* w, char* buffer, int32_t size) {
      const std::string& t = Control(w).text;
      // The size counts the terminator and must be at least 1: with size 8, at most 7 bytes are
      // copied and buffer[7] is the last one that can be written.
      const int32_t n = std::min<int32_t>(static_cast<int32_t>(t.size()), size - 1);
      std::memcpy(buffer, t.data(), n);
      buffer[n] = '\0';
      return n;
    };
    ui.setTextLimit = [](void* w, int32_t limit) { Control(w).limit = limit; };
    ui.isModified = [](void* w) -> int32_t { return Control(w).modified; };
    ui.clearModified = [](void* w) { Control(w).modified = false; };
    ui.isChecked = [](void* w) -> int32_t { return Control(w).checked; };
    ui.setChecked = [](void* w, int32_t c) { Control(w).checked = c != 0; };
    ui.setFocus = [](void* w) { Control(w).focused = true; };
    ui.boxReset = [](void* b, int32_t combo) {
      Control(b).items.clear();
      Control(b).boxKind = combo;
    };
    ui.boxAdd = [](void* b, int32_t combo, const char* text) {
      Control(b).items.emplace_back(text, 0);
      Control(b).boxKind = combo;
      // The index of the new entry, which the caller needs for boxSetData.
      return static_cast<int32_t>(Control(b).items.size() - 1);
    };
    ui.boxSetData = [](void* b, int32_t, int32_t i, intptr_t data) { Control(b).items.at(i).second = data; };
    ui.boxSelected = [](void* b, int32_t) { return Control(b).selected; };
    ui.boxData = [](void* b, int32_t, int32_t i) { return Control(b).items.at(i).second; };
    ui.runDialog = [](const GlossaDialogTemplate* t, GlossaDialogProc proc) { return current_->Run(*t, proc); };
    ui.endDialog = [](void* d, intptr_t result) {
      static_cast<FakeDialog*>(d)->ended = true;
      static_cast<FakeDialog*>(d)->result = result;
    };
    // Only queued: Run delivers it after the dialog procedure has returned, as a posted message
    // would be.
    ui.postCommand = [](void* d, int32_t id, int32_t notification) {
      static_cast<FakeDialog*>(d)->posted.emplace_back(id, notification);
    };
    // Glossa_SetUi copies the table, so the local one may go. Functions not set above stay nil.
    Glossa_SetUi(&ui);
  }
  ~FakeUi() {
    // The layer is removed first, so the library cannot call into it once current_ is nil.
    Glossa_SetUi(nullptr);
    current_ = nullptr;
  }

  DialogScript script;
  FakeDialog lastDialog;  // the dialog as it stood when it ended
  const GlossaDialogTemplate* lastTemplate = nullptr;

  // Dialogs set their caption on the dialog itself, controls their text.
  void SetText(void* w, const char* text) {
    // Dialogs and controls arrive as the same untyped pointer, and a dialog is recognised only by
    // being tracked. An untracked one would be treated as a control, so a test with its own
    // FakeDialog must call Track first.
    for (FakeDialog* d : dialogs_)
      if (d == w) {
        d->caption = text;
        return;
      }
    Control(w).text = text;
  }
  // Keeps the bare pointer, so the dialog must live as long as texts may be set.
  void Track(FakeDialog* d) { dialogs_.push_back(d); }

 private:
  static FakeMenu& Menu(void* m) { return *static_cast<FakeMenu*>(m); }
  static FakeControl& Control(void* w) { return *static_cast<FakeControl*>(w); }

  // Plays a modal dialog from start to end without waiting for input. A dialog that nothing has
  // ended counts as cancelled.
  intptr_t Run(const GlossaDialogTemplate& t, GlossaDialogProc proc) {
    lastTemplate = &t;
    FakeDialog dialog;
    dialog.caption = t.caption;
    for (int32_t i = 0; i < t.controlCount; ++i) dialog.controls[t.controls[i].id].text = t.controls[i].text;
    Track(&dialog);
    proc(&dialog, GLOSSA_MSG_INITDIALOG, 0, 0);
    // Done after initialisation, when the procedure has filled the list.
    if (script.select >= 0) dialog.controls[101].selected = script.select;
    // Packed as the dialog procedure takes it apart: control ID in the low 16 bits, notification
    // above.
    const uintptr_t w = static_cast<uintptr_t>(script.control) | (static_cast<uintptr_t>(script.notification) << 16);
    proc(&dialog, script.message, script.message == GLOSSA_MSG_COMMAND ? w : 0, 0);
    // Delivers commands posted by the procedure, such as the Cancel that a close message turns
    // into. It stops when the dialog ends, and after ten rounds at the latest, so a procedure that
    // keeps posting cannot hang the test.
    for (int guard = 0; !dialog.ended && !dialog.posted.empty() && guard < 10; ++guard) {
      const auto [id, notification] = dialog.posted.front();
      dialog.posted.pop_front();
      proc(&dialog, GLOSSA_MSG_COMMAND, static_cast<uintptr_t>(id) | (static_cast<uintptr_t>(notification) << 16), 0);
    }
    // The dialog is local to this call, so its pointer must leave the list before it dies.
    dialogs_.pop_back();
    lastDialog = dialog;
    return dialog.ended ? dialog.result : static_cast<intptr_t>(GLOSSA_ID_CANCEL);
  }

  std::vector<FakeDialog*> dialogs_;
  static inline FakeUi* current_ = nullptr;
};

}  // namespace glossa_test
