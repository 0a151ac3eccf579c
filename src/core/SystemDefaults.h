#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace zorbel {

// What a school or a parent sets once for every account: "<app>/settings.ini" in the first
// system configuration folder that has one ($XDG_CONFIG_DIRS, else /etc/xdg). Its section
// "Optionen" gives the options a child's own file lacks; its section "Classroom" may name the
// drawings folder (PicturesFolder) and switch every sound off (Sound=0).
// The file is only ever read. Whatever cannot be used (a file that is no regular file or cannot
// be read, a value that is no number or out of range) counts as not set, without a word: a child
// cannot mend a file under /etc, and the program's own defaults are sound.
class SystemDefaults {
public:
    // Reads the first folder's file, looking in folders in order; a folder that is no absolute
    // path is passed over.
    SystemDefaults(const QStringList& folders, const QString& app);

    // $XDG_CONFIG_DIRS split at its colons, or /etc/xdg when it names none.
    static QStringList systemFolders();
    // The defaults for app, read from the system folders on first use.
    static const SystemDefaults& of(const QString& app);
    // Forgets what was read, so the next of() reads the file again.
    static void reload();

    // The value of key in section, when the file sets a usable one; only "Optionen" holds options.
    std::optional<QString> option(const QString& section, const QString& key) const;
    // The folder [Classroom] PicturesFolder names, when it is an absolute path; whether it is
    // there and may be written to is for the caller to check when it uses it.
    QString picturesFolder() const { return m_pictures; }
    // [Classroom] Sound=0: nothing is heard, whatever the child's own option.
    bool soundOff() const { return m_soundOff; }
    // The file read, or empty when no folder had one.
    QString file() const { return m_file; }

private:
    QString m_file;
    QHash<QString, QString> m_options;
    QString m_pictures;
    bool m_soundOff = false;
};

} // namespace zorbel
