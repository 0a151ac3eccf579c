// Options in the settings store: defaults, conversions with the classic Basic rules, failures.
#include "TestSupport.h"
#include "core/Allgemein.h"
#include "core/AppInfo.h"
#include "core/Basic.h"
#include "core/Settings.h"
#include "core/SystemDefaults.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace zorbel;
using namespace Allgemein;

namespace {
// Writes one key of the program's option section, the same place LoadConfig reads and SaveConfig
// writes, so a test can seed the store before a load.
void put(const char* key, const QString& value)
{
    settings::SaveSetting(app::kTitle, app::kSection, QLatin1String(key), value);
}
// Reads a key back as raw text, so tests can check the exact decimal form SaveConfig wrote or what
// the store answers for a key.
QString get(const char* key) { return settings::GetSetting(app::kTitle, app::kSection, QLatin1String(key)); }
} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: it clears the fake reporter and the other fakes, deletes the store
    // file and drops the machine's defaults, so every test starts from an empty store.
    void init()
    {
        test::resetFakes();
        QFile::remove(settings::storeLocation(app::kTitle));
        test::setSystemDefaults({});
        // Zero differs from the defaults -1, 1 and 5, so a default seen after LoadConfig proves
        // the load set it rather than the value being left over.
        Sound = Image = Width = PSize = CShow = Gitter = 0;
        Color = 0;
    }

    void emptyStoreGivesTheDefaults()
    {
        // With no store file, LoadConfig fills each option with its default and reports nothing;
        // the on/off options use -1 for on.
        LoadConfig();
        QCOMPARE(Sound, int16_t(-1));
        QCOMPARE(Image, int16_t(1));
        QCOMPARE(Width, int16_t(5));
        QCOMPARE(Color, 0);
        QCOMPARE(PSize, int16_t(-1));
        QCOMPARE(CShow, int16_t(-1));
        QCOMPARE(Gitter, int16_t(-1));
        QVERIFY(test::reporter().reports.empty());
    }

    void savedValuesAreDecimalTextAndReadBack()
    {
        Sound = 0;
        Image = 17;
        Width = 50;
        // Color is stored as the decimal text of its int, so 0x00FF0000 becomes 16711680.
        Color = 0x00FF0000; // pure blue
        PSize = 0;
        CShow = -1;
        Gitter = 0;
        SaveConfig();
        QCOMPARE(get("Sound"), QStringLiteral("0"));
        QCOMPARE(get("Color"), QStringLiteral("16711680"));
        QCOMPARE(get("CShow"), QStringLiteral("-1"));
        // Each option is set to a different value before the reload, so every value checked
        // afterwards must have come from the store.
        Sound = Image = Width = PSize = CShow = Gitter = 7;
        Color = 1;
        LoadConfig();
        QCOMPARE(Sound, int16_t(0));
        QCOMPARE(Image, int16_t(17));
        QCOMPARE(Width, int16_t(50));
        QCOMPARE(Color, 0x00FF0000);
        QCOMPARE(PSize, int16_t(0));
        QCOMPARE(Gitter, int16_t(0));
    }

    void anyNonZeroBooleanIsOn()
    {
        // A stored non-zero number such as 1 or -7 loads as -1, so these options hold only 0 or -1
        // after a load.
        put("Sound", QStringLiteral("1"));
        put("Gitter", QStringLiteral("-7"));
        LoadConfig();
        QCOMPARE(Sound, int16_t(-1));
        QCOMPARE(Gitter, int16_t(-1));
    }

    void numbersFollowTheBasicConversions()
    {
        // Spaces around a number are trimmed, and fractions round half to even: 2.5 gives 2 and
        // 3.5 gives 4, the same rule roundEven shows at the end.
        put("Width", QStringLiteral("  12 "));
        put("Image", QStringLiteral("2.5"));
        put("Color", QStringLiteral("3.5"));
        LoadConfig();
        QCOMPARE(Width, int16_t(12));
        QCOMPARE(Image, int16_t(2));
        QCOMPARE(Color, 4);
        QVERIFY(test::reporter().reports.empty());
    }

    void textThatIsNoNumberIsReportedAndContinueKeepsTheDefault()
    {
        put("Sound", QStringLiteral("abc"));
        // Answering Ignore lets LoadConfig go on past the failing key; the one report carries the
        // error number, line, procedure and module.
        test::reporter().answers = {Ignore};
        LoadConfig();
        QCOMPARE(test::reporter().reports.size(), size_t(1));
        const auto& r = test::reporter().reports[0];
        QCOMPARE(r.number, 13);
        QCOMPARE(r.line, 20);
        QCOMPARE(r.procedure, QStringLiteral("LoadConfig"));
        QCOMPARE(r.module, QStringLiteral("Allgemein"));
        QCOMPARE(Sound, int16_t(-1)); // not read: the default, never a 0 that End would store
        QCOMPARE(Image, int16_t(1));  // the next key was read
    }

    void outOfRangeIsAnOverflowAndRetryReadsAgain()
    {
        // 40000 is above 32767, the largest int16_t, so the conversion fails; Retry reads the same
        // key again, fails again and gives the second report, and Ignore then leaves Width at its
        // default 5.
        put("Width", QStringLiteral("40000"));
        test::reporter().answers = {Retry, Ignore};
        LoadConfig();
        QCOMPARE(test::reporter().reports.size(), size_t(2));
        QCOMPARE(test::reporter().reports[0].number, 6);
        QCOMPARE(test::reporter().reports[0].line, 40);
        QCOMPARE(Width, int16_t(5));
    }

    void cancelLeavesEveryUnreadOptionAtItsDefault()
    {
        put("Sound", QStringLiteral("abc"));
        put("Width", QStringLiteral("9"));
        // Cancel stops LoadConfig at the first failing key, Sound, so Width=9 is never read; the
        // SaveConfig that follows writes the defaults, replacing the stored 9 with 5.
        test::reporter().answers = {Cancel};
        LoadConfig();
        QCOMPARE(test::reporter().reports.size(), size_t(1));
        SaveConfig();
        for (const auto& [key, value] : {std::pair{"Image", "1"}, {"Width", "5"}, {"PSize", "-1"}, {"CShow", "-1"},
                                         {"Gitter", "-1"}, {"Color", "0"}})
            QCOMPARE(get(key), QString::fromLatin1(value));
    }

    void tooLargeNumbersAreOverflows()
    {
        // Each text must fail both CInt (kind 0) and CLng (kind 1) with error 6; QFAIL is reached
        // only if no exception was thrown.
        for (const char* text : {"1e309", "-1e309", "99999999999999999999"}) {
            for (int kind = 0; kind < 2; ++kind) {
                try {
                    kind ? (void)basic::CLng(QString::fromLatin1(text)) : (void)basic::CInt(QString::fromLatin1(text));
                    QFAIL(text);
                } catch (const VbError& e) {
                    QCOMPARE(e.number(), 6);
                }
            }
        }
        // A value too small to tell from zero converts to 0 instead of overflowing, while
        // malformed exponents and signs throw.
        QCOMPARE(basic::CInt(QStringLiteral("1e-400")), int16_t(0));
        QVERIFY_THROWS_EXCEPTION(VbError, basic::CInt(QStringLiteral("1e")));
        QVERIFY_THROWS_EXCEPTION(VbError, basic::CInt(QStringLiteral("1-2")));
    }

    void onlyARealFailureOfTheStoreIsReported()
    {
        // Odd lines that Qt skips on reading are no failure of the write.
        const QString store = settings::storeLocation(app::kTitle);
        // A store written by hand with junk lines and a line with an empty key must load and save
        // without any report.
        QDir().mkpath(QFileInfo(store).path());
        {
            QFile f(store);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xEF\xBB\xBF[Optionen]\r\njunk line\r\n=\r\nWidth=7\r\n");
        }
        LoadConfig();
        Width = 12;
        SaveConfig();
        QVERIFY(test::reporter().reports.empty());
        QCOMPARE(get("Width"), QStringLiteral("12"));

        // A store that cannot be read at all is said once, then the defaults hold.
        QFile::remove(store);
        // A directory at the store's path cannot be read: LoadConfig reports once, Ignore lets it
        // go on, and Width=40 falls back to 5.
        QVERIFY(QDir().mkpath(store));
        Width = 40;
        test::reporter().answers = {Ignore};
        LoadConfig();
        QCOMPARE(test::reporter().reports.size(), size_t(1));
        QCOMPARE(test::reporter().reports[0].number, 75);
        QCOMPARE(test::reporter().reports[0].line, 20);
        QCOMPARE(test::reporter().reports[0].procedure, QStringLiteral("LoadConfig"));
        QCOMPARE(Width, int16_t(5));
        QCOMPARE(Sound, int16_t(-1));
        // The directory is removed so that later tests find no store.
        QDir(store).removeRecursively();
    }

    void aStoreThatIsNoRegularFileIsNeitherReadNorWritten()
    {
        // Opening a FIFO would wait for ever: end the program loudly instead of hanging the suite.
        static std::atomic<bool> done{false};
        // The watchdog checks every 100 ms for up to 200 rounds, about 20 seconds; if done is
        // still false, it prints and ends the whole process with _Exit, so a blocking open fails
        // the run instead of hanging it.
        std::thread([] {
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done) {
                std::fputs("FAIL: the settings store blocked\n", stderr);
                std::_Exit(1);
            }
        }).detach();
        const QString store = settings::storeLocation(app::kTitle);
        QDir().mkpath(QFileInfo(store).path());
        const QByteArray path = QFile::encodeName(store);
        // Two rounds, a FIFO and then a symlink to a device: each is reported once on load, makes
        // put throw, and must still be in place afterwards.
        for (const bool fifo : {true, false}) {
            QFile::remove(store);
            QVERIFY(fifo ? ::mkfifo(path.constData(), 0600) == 0 : ::symlink("/dev/zero", path.constData()) == 0);
            // The fakes are reset in each round, so the report count belongs to that round alone.
            test::resetFakes();
            test::reporter().answers = {Ignore};
            Width = 40;
            LoadConfig();
            QCOMPARE(test::reporter().reports.size(), size_t(1));
            QCOMPARE(test::reporter().reports[0].number, 75);
            QCOMPARE(test::reporter().reports[0].line, 20);
            QCOMPARE(Width, int16_t(5));
            QVERIFY_THROWS_EXCEPTION(VbError, put("Width", QStringLiteral("9")));
            struct stat st {};
            // lstat examines the link itself rather than its target, so the check shows that the
            // store's file was not replaced.
            QVERIFY(::lstat(path.constData(), &st) == 0);
            QVERIFY(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
        }
        QFile::remove(store);
        // This tells the watchdog the test finished.
        done = true;
    }

    void theMachinesDefaultsFillWhatTheChildsStoreLacksSilentlyAndAreNeverWritten()
    {
        // Good values, bad ones (no number, out of range, not what the program would store) and junk.
        const QByteArray machine = "\xEF\xBB\xBF[Optionen]\nWidth=9\nSound=0\nSprache=6000\nImage=99\nColor=-5\n"
                                   "Gitter=abc\nCTop=1e12\njunk\n[Classroom]\nSound=maybe\nPicturesFolder=pics\n";
        // The machine's file supplies values only for keys the child's own store lacks; values it
        // cannot use are dropped silently.
        test::setSystemDefaults(machine);
        const QDateTime written = QFileInfo(test::systemDefaultsFile()).lastModified();
        // Relative and empty entries are passed over; a later folder with the file still counts.
        qputenv("XDG_CONFIG_DIRS", "rel::" + QFile::encodeName(test::scratchFolder()) + "/system");
        SystemDefaults::reload();
        put("Sound", QStringLiteral("-1"));
        LoadConfig();
        // Width comes from the machine's file, while its Image=99, Color=-5 and Gitter=abc are
        // rejected and the defaults hold.
        QCOMPARE(Width, int16_t(9));
        QCOMPARE(Sound, int16_t(-1)); // the child's own value wins
        // GetSetting also answers from the machine's defaults: Sprache's 6000 comes through, but
        // CTop's 1e12 is dropped and gives empty text.
        QCOMPARE(get("Sprache"), QStringLiteral("6000"));
        QCOMPARE(Image, int16_t(1));
        QCOMPARE(Color, 0);
        QCOMPARE(Gitter, int16_t(-1));
        QCOMPARE(get("CTop"), QString());
        // The Classroom values here, maybe and pics, give neither sound off nor a pictures folder.
        QVERIFY(!SystemDefaults::of(app::kTitle).soundOff() && SystemDefaults::of(app::kTitle).picturesFolder().isEmpty());
        QVERIFY(test::reporter().reports.empty());
        SaveConfig();
        QFile f(test::systemDefaultsFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // SaveConfig must leave the machine's file unchanged, byte for byte and in its
        // modification time.
        QCOMPARE(f.readAll(), machine);
        QCOMPARE(QFileInfo(f).lastModified(), written);

        // A FIFO is passed over unopened: reading it would hold the start for ever.
        test::setSystemDefaults({});
        QFile::remove(settings::storeLocation(app::kTitle));
        // A FIFO in place of the machine's file must not be opened: the defaults hold and nothing
        // is reported.
        QVERIFY(::mkfifo(QFile::encodeName(test::systemDefaultsFile()).constData(), 0644) == 0);
        LoadConfig();
        QCOMPARE(Width, int16_t(5));
        QVERIFY(test::reporter().reports.empty());
    }

    void conversionEdges()
    {
        // -32768 is the lowest int16_t and converts without overflow.
        QCOMPARE(basic::CInt(QStringLiteral("-32768")), int16_t(-32768));
        // The error a conversion throws; 0 when it throws nothing.
        const auto errorOf = [](auto convert) {
            try {
                convert();
            } catch (const VbError& e) {
                return e.number();
            }
            return 0;
        };
        // These wrap one conversion of a text, so each check below compares a single error number.
        const auto cint = [&](const char* text) { return errorOf([text] { basic::CInt(QLatin1String(text)); }); };
        const auto clng = [&](const char* text) { return errorOf([text] { basic::CLng(QLatin1String(text)); }); };
        QCOMPARE(cint("32768"), vberr::Overflow);
        QCOMPARE(cint("-32769"), vberr::Overflow);
        QCOMPARE(clng("2147483648"), vberr::Overflow);
        QCOMPARE(clng("-2147483649"), vberr::Overflow);
        // Empty text, nan, an inner space and letters are all type mismatches, not zero.
        QCOMPARE(cint(""), vberr::TypeMismatch);
        QCOMPARE(cint("nan"), vberr::TypeMismatch);
        QCOMPARE(cint("1 2"), vberr::TypeMismatch);
        QCOMPARE(cint("x"), vberr::TypeMismatch);
        QCOMPARE(cint("12"), 0);
        // roundEven sends a half to its even neighbour, so -2.5 gives -2, 0.5 gives 0 and 1.5
        // gives 2; 419.25 is no half and rounds to 419.
        QCOMPARE(basic::roundEven(-2.5), -2.0);
        QCOMPARE(basic::roundEven(0.5), 0.0);
        QCOMPARE(basic::roundEven(1.5), 2.0);
        QCOMPARE(basic::roundEven(419.25), 419.0);
        QCOMPARE(basic::CLng(QStringLiteral("2147483647")), 2147483647);
    }
};

ZORBEL_TEST_MAIN(TestOptions)
#include "test_options.moc"
