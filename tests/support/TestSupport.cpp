/*
 * Sets up the isolated world each test program runs in. prepareEnvironment makes one unique
 * temporary root and points the XDG settings, data, runtime, pictures and temp folders beneath it,
 * before the application is constructed; prepareApplication then installs fonts, a program folder
 * and the fakes. The fakes are function-local statics shared by every test function, so queued
 * answers and records carry over until resetFakes. Queued answers are taken from the front, and an
 * empty queue yields Cancel, No or an empty string.
 */
#include "TestSupport.h"
#include "core/AppInfo.h"
#include "core/Fonts.h"
#include "core/SystemDefaults.h"
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace zorbel::test {

namespace {
QString g_root;

QString makeFolder(const QString& name)
{
    const QString path = g_root + QLatin1Char('/') + name;
    QDir().mkpath(path);
    // Owner-only access, as the XDG rules demand of the runtime folder; every folder here gets it
    // alike.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
} // namespace

void prepareEnvironment()
{
    QByteArray pattern = QDir::tempPath().toLocal8Bit() + "/zorbel-test-XXXXXX";
    // mkdtemp replaces the six X's in place and creates the folder, so g_root differs on each run;
    // makeFolder relies on it being set first.
    g_root = QString::fromLocal8Bit(::mkdtemp(pattern.data()));
    const QString config = makeFolder(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    // The Pictures folder, where the drawings go, is a fresh one too.
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_PICTURES_DIR=\"" + makeFolder(QStringLiteral("pictures")).toLocal8Bit() + "\"\n");
    // The machine's defaults for every account: none, unless a test writes some.
    qputenv("XDG_CONFIG_DIRS", makeFolder(QStringLiteral("system")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", makeFolder(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", makeFolder(QStringLiteral("run")).toLocal8Bit());
    qputenv("TMPDIR", makeFolder(QStringLiteral("tmp")).toLocal8Bit());
    // A platform chosen by whoever runs the tests is kept; otherwise offscreen lets them run
    // without a display.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString scratchFolder() { return g_root; }

QString systemDefaultsFile() { return g_root + QStringLiteral("/system/Zorbel III/settings.ini"); }

void setSystemDefaults(const QByteArray& ini)
{
    const QString file = systemDefaultsFile();
    // Removing first means empty ini leaves no file, so the reload sees no machine defaults.
    QFile::remove(file);
    if (!ini.isEmpty()) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
    }
    SystemDefaults::reload();
}

void prepareApplication()
{
    fonts::install();
    app::setProgramFolder(makeFolder(QStringLiteral("program")));
    setErrorReporter(&reporter());
    platform::setShell(&shell());
    platform::setDialogs(&dialogs());
    platform::setSound(&sound());
    printing::setPrinters(&noPrinter());
    // Throwing lets a test catch the program's end instead of the process exiting.
    setEndHook([] { throw ProgramEnded{}; });
}

int16_t ScriptedReporter::OnError(const QString& procedure, const QString& module)
{
    const Failure& f = currentFailure();
    reports.push_back({procedure, module, f.number, f.line, f.description});
    // The failure is recorded before the queue is checked, so unscripted failures still show in
    // reports.
    if (answers.empty())
        return Cancel;
    const int16_t a = answers.front();
    answers.pop_front();
    return a;
}

bool FakeDialogs::askYesNo(QWidget*, const QString& text, const QString& title, bool defaultNo, bool icon)
{
    questions.push_back({text, title, defaultNo, icon});
    if (yesNo.empty())
        return false;
    const bool a = yesNo.front();
    yesNo.pop_front();
    return a;
}

QString FakeDialogs::inputBox(QWidget*, const QString& prompt, const QString& title)
{
    prompts.emplace_back(prompt, title);
    if (inputs.empty())
        return {};
    QString a = inputs.front();
    inputs.pop_front();
    return a;
}

printing::ImagePrinters& noPrinter()
{
    static printing::ImagePrinters none = [] {
        printing::ImagePrinters p({210, 297}, 300, {0, 0});
        p.available = false;
        return p;
    }();
    return none;
}

ScriptedReporter& reporter()
{
    static ScriptedReporter r;
    return r;
}
FakeShell& shell()
{
    static FakeShell s;
    return s;
}
FakeDialogs& dialogs()
{
    static FakeDialogs d;
    return d;
}
FakeSound& sound()
{
    static FakeSound s;
    return s;
}

void resetFakes()
{
    // Reporter and dialogs become fresh objects, emptying their queues and records; shell and
    // sound are cleared field by field, with works back to true.
    reporter() = ScriptedReporter{};
    shell().opened.clear();
    shell().works = true;
    dialogs() = FakeDialogs{};
    sound().played.clear();
}

} // namespace zorbel::test
