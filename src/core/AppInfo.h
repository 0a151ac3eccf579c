#pragma once
#include <QString>

// Facts about the program that several windows need: its title, the maker's
// addresses, its version and the folders where it keeps files.
namespace zorbel::app {

inline const QString kTitle = QStringLiteral("Zorbel III");
inline const QString kSection = QStringLiteral("Optionen");
inline const QString kWebSite = QStringLiteral("https://www.zorbel.example/");
inline const QString kSupportMail = QStringLiteral("support@zorbel.example");

int versionMajor();
int versionMinor();
int versionRevision();

// The program file's name without extension ("zorbel").
QString programName();

// The per-user data folder where the error log and the saved error protocol live.
// Ends with a separator.
QString programFolder();
// Tests point it at a fresh folder.
void setProgramFolder(const QString& folder);

// The drawings folder, with a trailing separator: the one the machine's defaults name for every
// account ([Classroom] PicturesFolder) while it is usable, else "Zorbel" in the user's Pictures folder.
QString picsFolder();
// Readies the drawings folder for a save: the user's own is made and closed to others
// (error 70 when it cannot be); a school's is left as it is.
void makePicsFolder();

} // namespace zorbel::app
