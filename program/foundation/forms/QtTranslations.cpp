/*
 * Feeds Qt's dialogs with translations from two QTranslator objects that outlive the call in
 * function-local statics. Installing first removes the earlier pair, then goes by the current
 * language; one without a catalogue suffix gets neither. The database wordings are copied when
 * their translator is built, so a later change of language shows only after another install.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

#include "PUIGlob.h"
#include "UIForms.h"

namespace {

// The texts of Qt's dialogs a user reads, by Qt's context and source text,
// and the language text that stands for each.
struct TQtText {
  const char* Context;
  const char* Source;
  int32_t Number;
};
// A row is found only by an exact match of both strings, the ampersand included: in QFileDialog
// "&Open" gives 12886 and "Open" 12884.
constexpr TQtText QtTexts[] = {
    {"QPlatformTheme", "OK", 12880},
    {"QPlatformTheme", "Cancel", 12881},
    {"QPlatformTheme", "&Yes", 12882},
    {"QPlatformTheme", "&No", 12883},
    {"QPlatformTheme", "Open", 12884},
    {"QPlatformTheme", "Save", 12885},
    {"QFileDialog", "&Open", 12886},
    {"QFileDialog", "&Save", 12887},
    {"QFileDialog", "Open", 12884},
    {"QFileDialog", "Save As", 12888},
    {"QFileDialog", "Look in:", 12889},
    {"QFileDialog", "File &name:", 12890},
    {"QFileDialog", "Files of type:", 12891},
    {"QFileSystemModel", "Name", 12892},
    {"QFileSystemModel", "Size", 12893},
    {"QFileSystemModel", "Type", 12894},
    {"QFileSystemModel", "Date Modified", 12895},
    {"QFileSystemModel", "Computer", 12896},
};

// The language database's wordings, taken once when installed.
class TLanguageDBTranslator : public QTranslator {
 public:
  TLanguageDBTranslator() {
    for (const TQtText& t : QtTexts) texts_.insert(Key(t.Context, t.Source), QStr(LangTextCopy(t.Number)));
  }
  // The base class goes by a loaded file, which this translator has not; without the override
  // installTranslator would return false and the object would be dropped.
  bool isEmpty() const override { return texts_.isEmpty(); }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    (void)disambiguation, (void)n;
    if (!context || !source) return {};
    // A text outside the table gives a null string, on which Qt asks the translator installed
    // before this one.
    return texts_.value(Key(context, source));
  }

 private:
  static QString Key(const char* context, const char* source) {
    // The zero character cannot occur inside either C string, so "A" with "BC" and "AB" with "C"
    // stay different keys.
    return QString::fromLatin1(context) + QChar(0) + QString::fromUtf8(source);
  }
  QHash<QString, QString> texts_;
};

std::unique_ptr<QTranslator>& QtCatalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}
std::unique_ptr<QTranslator>& DBCatalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}

// The suffix of Qt's catalogue of a language; empty for the default one.
QString CatalogueLanguage(int32_t language) {
  switch (language) {
    case LngFinnish: return "fi";
    case LngSwedish: return "sv";
    case LngRussian: return "ru";
    default: return {};
  }
}

}  // namespace

void RemoveQtTranslations() {
  for (std::unique_ptr<QTranslator>* t : {&DBCatalogue(), &QtCatalogue()}) {
    if (*t && QCoreApplication::instance()) QCoreApplication::removeTranslator(t->get());
    t->reset();
  }
}

void InstallQtTranslations(const QString& qtFolder) {
  RemoveQtTranslations();
  const QString language = CatalogueLanguage(CurrentLanguage());
  // Stands after the removal, so that going back to the default language also takes the old
  // catalogues out.
  if (language.isEmpty() || !QCoreApplication::instance()) return;
  const QString folder = qtFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtFolder;
  auto qt = std::make_unique<QTranslator>();
  // The application keeps a plain pointer and does not own the translator; moving the unique_ptr
  // leaves that address unchanged. When loading or installing fails, the object is freed on
  // return.
  if (qt->load("qt_" + language, folder) && QCoreApplication::installTranslator(qt.get())) QtCatalogue() = std::move(qt);
  // Installed last, asked first.
  auto db = std::make_unique<TLanguageDBTranslator>();
  if (QCoreApplication::installTranslator(db.get())) DBCatalogue() = std::move(db);
}

bool QtCatalogueInstalled() { return QtCatalogue() != nullptr; }
