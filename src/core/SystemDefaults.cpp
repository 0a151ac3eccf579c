#include "SystemDefaults.h"
#include "Basic.h"
#include "Resources.h"
#include "core/failure/VbError.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zorbel {

namespace {
// A settings file is a few lines; anything far larger is not one, and is not read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024;

// Only a regular file is read, links followed (administrators link files under /etc): a FIFO
// would hold the start until someone writes to it, a device would be read without end.
bool plainFile(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileSize;
#else
    const QFileInfo info(path);
    return info.isFile() && info.size() <= kMaxFileSize;
#endif
}

int templateCount()
{
    try {
        return res::LoadResString(res::id::TemplateCount).toInt();
    } catch (const VbError&) {
        return 0;
    }
}

// The values the program itself would store, read with the conversions the options are read
// with. Anything else would either stop the start with an error dialog or leave the child
// with a window that shows nothing (template 99, language 7000, pen width 0).
bool usableOption(const QString& key, const QString& text)
{
    const auto is = [&](const char* name) { return key == QLatin1String(name); };
    try {
        if (is("Color")) {
            const int32_t c = basic::CLng(text);
            return c >= 0 && c <= 0xFFFFFF;
        }
        if (is("CLeft") || is("CTop") || is("PLeft") || is("PTop")) {
            basic::CLng(text);
            return true;
        }
        const int v = basic::CInt(text);
        if (is("Image"))
            return v >= 1 && v <= templateCount();
        if (is("Width"))
            return v >= 1 && v <= 50;
        if (is("Sprache"))
            return v >= 0 && v <= 6000 && v % 1000 == 0;
        return is("Sound") || is("PSize") || is("CShow") || is("Gitter");
    } catch (const VbError&) {
        return false;
    }
}

// A plain text value; QSettings hands a line with a comma out as a list, which is no path.
QString text(const QSettings& s, const QString& key)
{
    const QVariant v = s.value(key);
    return v.typeId() == QMetaType::QString ? v.toString().trimmed() : QString();
}

std::map<QString, std::unique_ptr<SystemDefaults>>& cache()
{
    static std::map<QString, std::unique_ptr<SystemDefaults>> read;
    return read;
}
} // namespace

SystemDefaults::SystemDefaults(const QStringList& folders, const QString& app)
{
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + app + QStringLiteral("/settings.ini");
        if (QDir::isAbsolutePath(folder) && QFileInfo::exists(path)) {
            m_file = path;
            break;
        }
    }
    if (m_file.isEmpty() || !plainFile(m_file))
        return;
    // Read only: nothing is ever set on it, so QSettings never writes the file back.
    const QSettings s(m_file, QSettings::IniFormat);
    if (s.status() == QSettings::AccessError)
        return;
    for (const char* key : {"Sound", "Image", "Width", "Color", "PSize", "CShow", "Gitter", "Sprache", "CLeft", "CTop",
                            "PLeft", "PTop"}) {
        const QString name = QLatin1String(key);
        const QString value = text(s, QStringLiteral("Optionen/") + name);
        if (usableOption(name, value))
            m_options.insert(name, value);
    }
    const QString pictures = text(s, QStringLiteral("Classroom/PicturesFolder"));
    if (QDir::isAbsolutePath(pictures))
        m_pictures = QDir::cleanPath(pictures);
    try {
        const QString sound = text(s, QStringLiteral("Classroom/Sound"));
        m_soundOff = !sound.isEmpty() && basic::CInt(sound) == 0;
    } catch (const VbError&) {
        m_soundOff = false;
    }
}

QStringList SystemDefaults::systemFolders()
{
#ifdef Q_OS_UNIX
    const QStringList named = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return named.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : named;
#else
    // The machine-wide folders the platform names beside the user's own (ProgramData on Windows).
    QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    all.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return all;
#endif
}

const SystemDefaults& SystemDefaults::of(const QString& app)
{
    auto& read = cache();
    auto it = read.find(app);
    if (it == read.end())
        it = read.emplace(app, std::make_unique<SystemDefaults>(systemFolders(), app)).first;
    return *it->second;
}

void SystemDefaults::reload() { cache().clear(); }

std::optional<QString> SystemDefaults::option(const QString& section, const QString& key) const
{
    if (section != QLatin1String("Optionen"))
        return std::nullopt;
    const auto it = m_options.constFind(key);
    if (it == m_options.cend())
        return std::nullopt;
    return *it;
}

} // namespace zorbel
