#include "AppInfo.h"
#include "SafeFile.h"
#include "SystemDefaults.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zorbel::app {

namespace {
QString g_folder;

QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The drawings folder a school named for every child, as long as it is usable: there, a folder
// (links followed: a network share may be reached through one), and this user may list it and
// write into it. Checked at every use, so a share that goes away sends the drawings home.
QString schoolFolder()
{
    const QString folder = SystemDefaults::of(kTitle).picturesFolder();
    if (folder.isEmpty())
        return {};
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    const bool usable = ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(path.constData(), R_OK | W_OK | X_OK) == 0;
#else
    const QFileInfo info(folder);
    const bool usable = info.isDir() && info.isWritable();
#endif
    return usable ? withSeparator(folder) : QString();
}
} // namespace

int versionMajor() { return ZORBEL_VERSION_MAJOR; }
int versionMinor() { return ZORBEL_VERSION_MINOR; }
int versionRevision() { return ZORBEL_VERSION_PATCH; }

QString programName()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("zorbel") : QFileInfo(path).completeBaseName();
}

QString programFolder()
{
    if (g_folder.isEmpty()) {
        // Logs and the saved protocol live in the user's own data folder, never beside the
        // executable: that folder may be shared with others (a program run from /tmp).
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        g_folder = withSeparator(data + QStringLiteral("/zorbel"));
    }
    return g_folder;
}

void setProgramFolder(const QString& folder) { g_folder = withSeparator(folder); }

QString picsFolder()
{
    if (const QString school = schoolFolder(); !school.isEmpty())
        return school;
    // Where a parent looks for a child's drawings, on every platform.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        return programFolder() + QStringLiteral("pics/");
    return withSeparator(pictures + QStringLiteral("/Zorbel"));
}

void makePicsFolder()
{
    // The school's folder is shared as the school set it up: never made, never tightened.
    if (schoolFolder().isEmpty())
        files::ensureOwnFolder(picsFolder());
}

} // namespace zorbel::app
