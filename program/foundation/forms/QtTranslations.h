#pragma once
// Qt's own dialogs in the program's language: the buttons of the message
// boxes (OK, Cancel, Yes, No) and the file dialogs (their titles, buttons,
// labels and columns).
//
// Two catalogues are installed into the application, after the language was
// chosen and before the first window opens:
// - Qt's own catalogue of the language ("qt_fi", "qt_sv" or "qt_ru" in
//   Qt's translations folder, Debian's qt6-translations-l10n), which
//   translates every text of Qt's dialogs it knows. When the file is not
//   there the program goes on without it.
// - Over it, the language database's wordings of the texts a user reads in
//   those dialogs, so that they read as the program's own windows do (its
//   "Cancel" is the program's "Peruuta", not Qt's "Peru") and are there
//   also where Qt's catalogue lacks them (the Swedish one has no standard
//   buttons) or is missing.
// The default language installs neither: Qt's texts are English.
#include <QString>

// Installs both catalogues for the current language, replacing those of
// an earlier call. qtFolder: the folder of Qt's catalogues; empty for Qt's
// own translations folder.
void InstallQtTranslations(const QString& qtFolder = {});
// Removes what InstallQtTranslations installed (tests).
void RemoveQtTranslations();
// Whether Qt's own catalogue of the language was found and installed.
bool QtCatalogueInstalled();
