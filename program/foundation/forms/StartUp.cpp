#include "StartUp.h"

#include <QDialog>
#include <QFont>

#include <clocale>

#include "MainForm_v2.h"
#include "POptions.h"
#include "PProc.h"
#include "PSettings.h"
#include "QtTranslations.h"
#include "StartScreen.h"
#include "UIForms.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

void FixNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

TKDApplication::TKDApplication(int& argc, char** argv) : QApplication(argc, argv) {
  FixNumericLocale();
  // Named rather than left to fontconfig's sans-serif, which maps to
  // whatever face a system has (Liberation Mono where only the Liberation
  // faces are installed); the platform's size is kept.
  QFont font = QApplication::font();
  font.setFamilies({QString::fromLatin1(ApplicationFontFamily)});
  QApplication::setFont(font);
}

bool TKDApplication::notify(QObject* receiver, QEvent* event) {
  // A window shown for the first time opens on its owner's screen; dialogs
  // are placed so by Qt itself, popups and tool tips where they belong.
  if (event->type() == QEvent::Show && receiver->isWidgetType()) {
    auto* w = static_cast<QWidget*>(receiver);
    const Qt::WindowType type = w->windowType();
    if (w->isWindow() && !w->testAttribute(Qt::WA_Moved) && !qobject_cast<QDialog*>(w) &&
        (type == Qt::Window || type == Qt::SplashScreen))
      PlaceOnOwnersScreen(w);
  }
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleApplicationException(std::current_exception());
    return false;
  }
}

void InitialiseUnits(std::unique_ptr<TTextSource> source, const std::string& firstParam) {
  platform::InitDecimalSeparatorFromLocale();
  InitTextBinding(std::move(source), firstParam);
  SetMarket(MarketFromParam(firstParam));
  InitOptions();
}

namespace {
// Shows an error of a start step and goes on.
void Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ShowStandardException(e);
  }
}
}  // namespace

std::unique_ptr<TMainForm_v2> RunMainBlock(const std::string& programFile, const std::string& loginName) {
  auto processMessages = [] { QCoreApplication::processEvents(); };
  SetYieldHook(processMessages);
  platform::SetYieldHook(processMessages);
  InstallQtWaitCursor();
  ProgramPaths(programFile);
  QApplication::setApplicationName(QStr(ApplicationTitle()));
  // Qt's own dialogs speak the language chosen.
  InstallQtTranslations();
  CreateStartScreen();
  Guarded([&] {
    ProgramSettings(programFile, loginName);
    LoadLanguageTexts();
  });
  // A private folder that is not there is made; one that cannot be made,
  // and folders the engine could not take, are reported whole, never cut.
  Guarded([] { EnsurePrivateFolder(); });
  for (const std::string* folder : {&KDProgramFolder(), &ProjectFolder(), &PrivateFolder()}) {
    Guarded([folder] { CheckFolderForEngine(*folder); });
  }
  auto main = std::make_unique<TMainForm_v2>();
  main->show();
  return main;
}
