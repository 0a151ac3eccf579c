#include "HelpFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <iterator>

namespace zorbel::help {

QStringList folders()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    // Beside the program in the build folder; bin/../share/zorbel/help once installed under any
    // prefix; then the desktop's data folders, for a program started from somewhere else.
    QStringList list{exeDir + QStringLiteral("/help"),
                     QDir::cleanPath(exeDir + QStringLiteral("/../share/zorbel/help"))};
    for (const QString& d : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("zorbel/help"),
                                                      QStandardPaths::LocateDirectory))
        if (!list.contains(QDir::cleanPath(d)))
            list << QDir::cleanPath(d);
    return list;
}

QString pageName(int languageBase)
{
    // In the order of the text table's language digits.
    static const char* const codes[] = {"de", "en", "sv", "it", "es", "no", "fr"};
    if (languageBase < 0 || languageBase % 1000 != 0 || languageBase / 1000 >= int(std::size(codes)))
        return {};
    return QLatin1String(codes[languageBase / 1000]) + QStringLiteral(".html");
}

QString findPage(const QStringList& folders, int languageBase)
{
    // The child's own language in any folder comes before a fall-back language in a likelier one.
    for (const QString& name : {pageName(languageBase), pageName(1000), pageName(0)}) {
        if (name.isEmpty())
            continue;
        for (const QString& folder : folders) {
            const QFileInfo file(folder + QLatin1Char('/') + name);
            if (file.isFile() && file.isReadable())
                return file.absoluteFilePath();
        }
    }
    return {};
}

QString page(int languageBase) { return findPage(folders(), languageBase); }

} // namespace zorbel::help
