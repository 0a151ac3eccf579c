// Finding the help page of the child's language, and what the shipped pages must hold: every
// picture they show, every button glyph of the windows they explain, and the program's own names.
#include "TestSupport.h"
#include "controls/ButtonGlyphs.h"
#include "core/Allgemein.h"
#include "core/HelpFile.h"
#include "core/ModResFiles.h"
#include "core/Resources.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>

using namespace zorbel;

namespace {
void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

QString readPage(const QString& name)
{
    QFile f(QStringLiteral(ZORBEL_HELP_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void thePageOfTheLanguageIsFoundInAnyFolderAndNothingMissingIsOpened()
    {
        const QString root = test::scratchFolder() + QStringLiteral("/helpfind");
        const QString a = root + QStringLiteral("/a"), b = root + QStringLiteral("/b");
        QDir().mkpath(a);
        QCOMPARE(help::findPage({a, b, root + QStringLiteral("/none")}, 0), QString());

        // Only German anywhere: every reader gets it rather than nothing.
        writeFile(b + QStringLiteral("/de.html"));
        QCOMPARE(help::findPage({a, b}, 6000), b + QStringLiteral("/de.html"));
        QCOMPARE(help::findPage({a, b}, 1000), b + QStringLiteral("/de.html"));

        // English comes before German for a language without a page of its own.
        writeFile(b + QStringLiteral("/en.html"));
        QCOMPARE(help::findPage({a, b}, 6000), b + QStringLiteral("/en.html"));
        QCOMPARE(help::findPage({a, b}, 0), b + QStringLiteral("/de.html"));

        // The child's own page, even in a less likely folder, beats English in the first.
        writeFile(a + QStringLiteral("/en.html"));
        writeFile(b + QStringLiteral("/fr.html"));
        QCOMPARE(help::findPage({a, b}, 6000), b + QStringLiteral("/fr.html"));
        QCOMPARE(help::findPage({a, b}, 1000), a + QStringLiteral("/en.html"));
        QCOMPARE(help::findPage({a, b}, 5000), a + QStringLiteral("/en.html"));

        // A base that names no language falls back as well.
        for (int base : {-1000, 7000, 1500})
            QCOMPARE(help::findPage({a, b}, base), a + QStringLiteral("/en.html"));

        // A folder that happens to carry the page's name is no page.
        const QString c = root + QStringLiteral("/c");
        QDir().mkpath(c + QStringLiteral("/de.html"));
        QCOMPARE(help::findPage({c}, 0), QString());
    }

    void theProgramLooksBesideItselfAndInTheInstalledDataFolder()
    {
        const QStringList f = help::folders();
        const QString exe = QCoreApplication::applicationDirPath();
        QCOMPARE(f.value(0), exe + QStringLiteral("/help"));
        QCOMPARE(f.value(1), QDir::cleanPath(exe + QStringLiteral("/../share/zorbel/help")));
        writeFile(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/zorbel/help/de.html"));
        QVERIFY(help::folders().contains(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/zorbel/help")));
    }

    void theShippedPagesShowEveryButtonAndOnlyPicturesThatExist()
    {
        // Drawing window, template window, pen window: the Wingdings codes of their buttons.
        const int codes[] = {111, 197, 49, 60, 33, 121, 41, 91, 253, 215, 97, 216, 177, 244, 254, 251};
        for (int language = 0; language < 7; ++language) {
            const QString name = help::pageName(language * 1000);
            const QString page = readPage(name);
            QVERIFY2(page.size() > 2000, qPrintable(name));
            for (int code : codes)
                QVERIFY2(page.contains(glyphs::forCode(code)), qPrintable(name + QStringLiteral(": code ") + QString::number(code)));
            QVERIFY2(page.contains(QStringLiteral("Zorbel")), qPrintable(name));
            const QRegularExpression ref(QStringLiteral("(?:src|href)=\"([^\":#]+)\""));
            int pictures = 0;
            for (const auto& m : ref.globalMatch(page)) {
                const QString file = QStringLiteral(ZORBEL_HELP_DIR "/") + m.captured(1);
                QVERIFY2(QFileInfo::exists(file), qPrintable(name + QStringLiteral(" refers to ") + m.captured(1)));
                pictures += m.captured(1).endsWith(QLatin1String(".png"));
            }
            QVERIFY2(pictures >= 4, qPrintable(name));
        }
    }

    // Every page has the English page's sections and pictures, the pictures that show words taken
    // in its own language, and names each button as the program itself does in that language.
    void everyPageMatchesTheEnglishOneAndTheProgramsOwnTexts()
    {
        Allgemein::LangFile = Allgemein::GetTempDir() + QStringLiteral("~tmp.lng");
        ModResFiles::SaveResItemToDisk(res::id::TextTable, QStringLiteral("CUSTOM"), Allgemein::LangFile);
        // Each button's glyph and the text id of its tool tip; 0 for the literal "OK".
        const std::map<QString, int> tipOf{
            {glyphs::forCode(111), 130}, {glyphs::forCode(197), 143}, {glyphs::forCode(49), 125},
            {glyphs::forCode(60), 133},  {glyphs::forCode(33), 122},  {glyphs::forCode(121), 140},
            {glyphs::forCode(41), 119},  {glyphs::forCode(63, QStringLiteral("Arial Black")), 120},
            {glyphs::forCode(91), 131},  {glyphs::forCode(253), 115}, {glyphs::forCode(215), 124},
            {glyphs::forCode(97), 142},  {glyphs::forCode(216), 123}, {glyphs::forCode(177), 129},
            {glyphs::forCode(244), 128}, {glyphs::forCode(254), 0}};
        const QRegularExpression anchor(QStringLiteral(" id=\"([a-z]+)\""));
        const QRegularExpression picture(QStringLiteral("src=\"images/([^\"]+)\""));
        const QRegularExpression row(QStringLiteral("<tr><td><span class=\"g[^\"]*\">([^<]+)</span></td><td>([^<]*)</td>"));
        const auto all = [](const QRegularExpression& re, const QString& page) {
            QStringList found;
            for (const auto& m : re.globalMatch(page))
                found << m.captured(1);
            return found;
        };
        const QString english = readPage(QStringLiteral("en.html"));
        for (int language = 0; language < 7; ++language) {
            const int base = language * 1000;
            const QString name = help::pageName(base);
            const QString code = name.left(2);
            const QString page = readPage(name);
            QCOMPARE(all(anchor, page), all(anchor, english));
            QVERIFY2(all(anchor, page).contains(QStringLiteral("keys")), qPrintable(name));
            QStringList own = all(picture, page);
            for (QString& file : own)
                file.replace(QStringLiteral("-%1.png").arg(code), QStringLiteral("-en.png"));
            QCOMPARE(own, all(picture, english));

            int rows = 0;
            for (const auto& m : row.globalMatch(page)) {
                const auto tip = tipOf.find(m.captured(1));
                QVERIFY2(tip != tipOf.end(), qPrintable(name + QStringLiteral(": ") + m.captured(1)));
                QString expected = tip->second ? Allgemein::GetLang(int16_t(base + tip->second)) : QStringLiteral("OK");
                if (expected.isEmpty())
                    expected = QStringLiteral("\u2014"); // the button shows no name in this language
                QCOMPARE(m.captured(2), expected);
                ++rows;
            }
            QCOMPARE(rows, 18);
            // The help menu's entries and the End question, as the program words them ("&" marks
            // a mnemonic, not a character shown).
            for (int id : {113, 114, 121})
                QVERIFY2(page.contains(Allgemein::GetLang(int16_t(base + id)).remove(QLatin1Char('&'))),
                         qPrintable(name + QStringLiteral(": text ") + QString::number(id)));
        }
    }
};

ZORBEL_TEST_MAIN(TestHelpFile)
#include "test_helpfile.moc"
