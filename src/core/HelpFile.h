#pragma once
#include <QString>
#include <QStringList>

// Finds the help pages: help/XX.html (de, en, sv, it, es, no, fr) beside the built program, or in
// the installed data folder share/zorbel/help.
namespace zorbel::help {

// The folders that may hold the pages, most likely first.
QStringList folders();
// The page name for a language base (index x 1000): "sv.html" for 2000; empty for a base that
// names no language.
QString pageName(int languageBase);
// The page in the child's language, else the English page, else the German one, whichever is
// there first; empty when none is.
QString findPage(const QStringList& folders, int languageBase);
// findPage over folders().
QString page(int languageBase);

} // namespace zorbel::help
