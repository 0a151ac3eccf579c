// The program as the keyboard and a screen reader meet it: every control reachable and named in
// the child's language, every command run from the keys exactly as the mouse runs it, and a
// stroke drawn with the keys identical to one drawn with the mouse.
#include "DialogDriver.h"
#include "Startup.h"
#include "access/PenKeys.h"
#include "TestSupport.h"
#include "color/PaletteBox.h"
#include "color/frmColor.h"
#include "controls/PictureBox.h"
#include "controls/SliderView.h"
#include "controls/VisualButton.h"
#include "core/Allgemein.h"
#include "core/AppInfo.h"
#include "core/Settings.h"
#include "draw/CanvasView.h"
#include "draw/frmDraw.h"
#include "info/frmInfo.h"
#include "preview/frmPreview.h"
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

using namespace zorbel;

namespace {
using test::find;

// Returns null only when startup::Main fails. The wait for the template window to show has its
// result dropped, so a window that never appears surfaces in init's own checks.
frmDraw* start()
{
    if (!startup::Main())
        return nullptr;
    // fireTimer runs on the info window at once, so the test does not wait for it.
    find<frmInfo>()->fireTimer();
    (void)QTest::qWaitFor([] { return find<frmPreview>() && find<frmPreview>()->isVisible(); });
    return find<frmDraw>();
}

// The window itself is active, not only one it owns (which isActiveWindow counts too).
bool activeIs(QWidget* w)
{
    // qWaitFor polls until its default timeout and gives false if w never becomes the active
    // window.
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// The keyboard focus on w, in its window made active.
void focus(QWidget* w)
{
    // The window is made active first because QApplication::focusWidget reports only the active
    // window's focus. A failed QVERIFY or QCOMPARE here returns from focus alone, and the calling
    // test goes on with the failure already recorded.
    w->window()->activateWindow();
    QVERIFY(activeIs(w->window()));
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
}

QAccessibleInterface* iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
QString nameOf(QObject* o) { return iface(o)->text(QAccessible::Name); }

// Every control Tab can reach in the window, and what a screen reader would find wrong with it.
QStringList faults(QWidget* window)
{
    QStringList found;
    // A control passes only if all three hold: a name that is not blank once trimmed, a role other
    // than NoRole or Client, and some way to act or a value. A slider with a value interface and
    // no actions passes.
    const auto check = [&found](QAccessibleInterface* a, const QString& where) {
        // A list acts through choosing its entries.
        const bool acts = (a->actionInterface() && !a->actionInterface()->actionNames().isEmpty()) || a->tableInterface();
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            found << where + QStringLiteral(": no name");
        if (a->role() == QAccessible::NoRole || a->role() == QAccessible::Client)
            found << where + QStringLiteral(": no role");
        if (!acts && !a->valueInterface())
            found << where + QStringLiteral(": no action or value");
    };
    // findChildren reaches every descendant, including widgets inside nested containers.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skipped are widgets Tab cannot reach (no TabFocus bit, as with NoFocus or ClickFocus),
        // disabled ones, and a scroll area's inner viewport.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || w->objectName() == QLatin1String("qt_scrollarea_viewport"))
            continue;
        QAccessibleInterface* a = iface(w);
        // The class name is the label, so a fault reads like "VisualButton: no name".
        check(a, QString::fromLatin1(w->metaObject()->className()));
        // A list that is not a QListWidget, such as the palette, has each child checked as its own
        // swatch. A QListWidget's entries are not checked one by one.
        if (a->role() == QAccessible::List && !qobject_cast<QListWidget*>(w))
            for (int i = 0; i < a->childCount(); ++i)
                check(a->child(i), QStringLiteral("swatch %1").arg(i));
    }
    return found;
}

void key(Qt::Key k, Qt::KeyboardModifiers m = {})
{
    // Keys always go to whatever holds the focus at that moment. If nothing does, the QVERIFY
    // returns before any key is sent.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, k, m);
}

// What a command did: its numbered statements, its sounds, the shell and dialog calls.
struct Effect {
    std::vector<int> lines;
    std::vector<int> sounds;
    QStringList opened;
    size_t questions = 0, prompts = 0;
    // The defaulted == compares every member in order, so the same statements in another order
    // make two effects differ.
    bool operator==(const Effect&) const = default;
};
Effect run(const std::function<void()>& act)
{
    // The fakes are reset first, so sounds and dialog calls from earlier steps are not counted.
    test::resetFakes();
    test::StatementTrace trace("vbeButton_Click");
    act();
    // This is read while trace is still alive. Questions and prompts are compared by count only,
    // not by their text.
    return {trace.lines, test::sound().played, test::shell().opened, test::dialogs().questions.size(),
            test::dialogs().prompts.size()};
}
} // namespace

class TestAccess : public QObject {
    Q_OBJECT
    frmDraw* draw = nullptr;
    frmPreview* preview = nullptr;
    frmColor* color = nullptr;

private slots:
    // Each test starts the program afresh with the drawing window active and the pen window
    // showing.
    void init()
    {
        test::resetFakes();
        // Removing the settings store keeps a test from starting with state saved by the one
        // before.
        QFile::remove(settings::storeLocation(app::kTitle));
        Allgemein::DrawShown = false;
        draw = start();
        QVERIFY(draw);
        preview = find<frmPreview>();
        draw->vbeButton_Click(4);
        color = find<frmColor>();
        QVERIFY(preview && color);
        QVERIFY(color->isVisible());
        // Showing the pen window may take the activation, so the drawing window is made active
        // again.
        draw->activateWindow();
        QVERIFY(activeIs(draw));
    }
    void cleanup()
    {
        Allgemein::EndProgram();
        // Deletions queued through deleteLater run now, so the next init's find cannot meet a
        // window from this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyControlIsNamedInTheChildsLanguage()
    {
        for (QWidget* w : {static_cast<QWidget*>(draw), static_cast<QWidget*>(preview), static_cast<QWidget*>(color)})
            QVERIFY2(faults(w).isEmpty(), qPrintable(faults(w).join(QLatin1Char(','))));
        QCOMPARE(nameOf(draw->button(0)), QStringLiteral("Bild l\u00f6schen"));
        QCOMPARE(nameOf(draw->flag(6)), QStringLiteral("Fran\u00e7ais"));
        QCOMPARE(iface(draw->flag(6))->role(), QAccessible::Button);
        QCOMPARE(nameOf(draw), QStringLiteral("Zeichenfenster"));
        QCOMPARE(nameOf(color->button(0)), QStringLiteral("Schlie\u00dfen"));
        QAccessibleInterface* palette = iface(color->palette());
        // These are child 38 (2*18+2) and child 20 (18+2) of the palette's accessible children.
        QCOMPARE(palette->child(2 * 18 + 2)->text(QAccessible::Name), QStringLiteral("rot"));
        QCOMPARE(palette->child(18 + 2)->text(QAccessible::Name), QStringLiteral("hellrot"));
        QAccessibleValueInterface* width = iface(color->slider())->valueInterface();
        QCOMPARE(width->minimumValue().toInt(), 1);
        QCOMPARE(width->maximumValue().toInt(), 50);
        QCOMPARE(width->currentValue().toInt(), int(Allgemein::Width));

        // The French flag from the keyboard: names switch at once; a tooltip French leaves
        // empty is named in English.
        focus(draw->flag(6));
        // Space on a focused flag acts as a click and sets Sprache to 6000.
        key(Qt::Key_Space);
        QCOMPARE(Allgemein::Sprache, int16_t(6000));
        QCOMPARE(nameOf(draw->button(0)), QStringLiteral("Delete picture"));
        QCOMPARE(nameOf(draw->button(9)), draw->button(9)->toolTip());
        QCOMPARE(nameOf(preview), QStringLiteral("Fen\u00eatre du mod\u00e8le"));
        QCOMPARE(palette->child(2 * 18 + 2)->text(QAccessible::Name), QStringLiteral("rouge"));
        QCOMPARE(palette->child(5 * 18 + 11)->text(QAccessible::Name), QStringLiteral("bleu fonc\u00e9"));
        // Return acts on a flag as Space does. After it, every window must still pass faults in
        // the language it switched to.
        focus(draw->flag(3));
        key(Qt::Key_Return);
        QCOMPARE(nameOf(preview->button(1)), QStringLiteral("Select picture..."));
        QCOMPARE(nameOf(color->slider()), QStringLiteral("Spessore della matita"));
        // Comparing with an empty list puts the faults found straight into the failure message.
        for (QWidget* w : {static_cast<QWidget*>(draw), static_cast<QWidget*>(preview), static_cast<QWidget*>(color)})
            QCOMPARE(faults(w), QStringList());
    }

    void tabWalksTheDrawingWindowInReadingOrderAndF6GoesRound()
    {
        QCOMPARE(QApplication::focusWidget(), draw->findChild<CanvasView*>()); // the first, as it starts highest
        QList<QWidget*> walk{QApplication::focusWidget()};
        // There are 15 Tabs from the canvas and 16 widgets in the walk. The last Tab wraps round
        // to the canvas.
        for (int i = 0; i < 15; ++i) {
            key(Qt::Key_Tab);
            walk << QApplication::focusWidget();
        }
        QList<QWidget*> expected{draw->findChild<CanvasView*>()};
        for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9}) // Undo is disabled: not reachable
            expected << draw->button(i);
        // The flags are reached in this order, not in the order of their numbers.
        for (int flag : {0, 1, 4, 6, 3})
            expected << draw->flag(flag);
        expected << draw->findChild<CanvasView*>();
        QCOMPARE(walk, expected);
        // Shift+Tab from the canvas wraps backwards to the last flag.
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), draw->flag(3));

        key(Qt::Key_F6);
        QVERIFY(activeIs(preview));
        // The focus may land inside the template window after activation, so it is waited for.
        QVERIFY(QTest::qWaitFor([this] { return preview->isAncestorOf(QApplication::focusWidget()); }));
        key(Qt::Key_F6);
        QVERIFY(activeIs(color));
        key(Qt::Key_F6);
        QVERIFY(activeIs(draw));
        key(Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(activeIs(color));
    }

    void enterAndSpaceRunExactlyWhatAClickRuns()
    {
        auto hideMenu = [this] {
            if (draw->helpMenu()->isVisible())
                draw->helpMenu()->hide();
        };
        for (int i = 0; i < 10; ++i) {
            VisualButton* b = draw->button(i);
            // Undo is enabled before both the click and the key, so both find the same state.
            if (i == 1)
                b->setEnabled(true); // as a stroke leaves it
            const Effect clicked = run([&] { QTest::mouseClick(b, Qt::LeftButton); });
            hideMenu();
            if (i == 1)
                b->setEnabled(true);
            // Clicking button 6 toggled the sound. Toggling it back gives the key the state the
            // click had.
            if (i == 6)
                draw->vbeButton_Click(6); // sound back on, as the click found it
            focus(b);
            // Odd buttons take Return and even ones Space, so each key is tried on five buttons.
            const Effect keyed = run([&] { key(i % 2 ? Qt::Key_Return : Qt::Key_Space); });
            hideMenu();
            QVERIFY2(clicked == keyed, qPrintable(QStringLiteral("drawing window button %1").arg(i)));
            // Without this check, two commands that traced nothing would compare equal.
            QVERIFY(!clicked.lines.empty());
        }
        // The template window: each panel's buttons while it shows.
        Allgemein::Sound = -1;
        preview->vbeButton_Click(1);
        // Each Return must run traced statements and play a sound. After the sequence, panel 0 is
        // showing and CurrentStep is 0.
        for (int i : {5, 7, 6, 2, 0, 2, 2, 3, 3, 4, 4, 1, 6}) {
            focus(preview->button(i));
            const Effect keyed = run([&] { key(Qt::Key_Return); });
            QVERIFY2(!keyed.lines.empty() && !keyed.sounds.empty(), qPrintable(QString::number(i)));
        }
        QVERIFY(preview->panel(0)->isVisible());
        QCOMPARE(Allgemein::CurrentStep, int16_t(0));
        draw->vbeButton_Click(2); // the file panel: its list, then its OK
        focus(preview->fileList());
        // Tab leaves the file list for its OK button. Space on that button returns to panel 0.
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), preview->button(8));
        key(Qt::Key_Space);
        QVERIFY(preview->panel(0)->isVisible());

        // A disabled button is inert even when a key reaches it.
        QVERIFY(!preview->button(0)->isEnabled());
        // The key is sent straight to the disabled button, bypassing focus, and must run nothing.
        QVERIFY(run([&] { QTest::keyClick(preview->button(0), Qt::Key_Return); }).lines.empty());

        focus(color->button(0));
        const int moves = color->moveRequests();
        key(Qt::Key_Return);
        QVERIFY(!color->isVisible());
        QCOMPARE(Allgemein::CShow, int16_t(0));
        QCOMPARE(test::sound().played, std::vector<int>{105});
        // The Return that closes the pen window plays only sound 105 and asks for no window move.
        QCOMPARE(color->moveRequests(), moves);
    }

    void sliderAndPaletteKeysActAsTheMouse()
    {
        cpvSlider& slider = color->slider()->control();
        QStringList events;
        // The original handler is kept and called from the wrapper, so the program still reacts to
        // each change while the test logs it.
        const auto changed = slider.events.ValueChanged;
        slider.events.ValueChanged = [&] {
            events << QString::number(slider.Value());
            changed();
        };
        slider.events.ArrivedLast = [&] { events << QStringLiteral("last"); };
        slider.events.ArrivedFirst = [&] { events << QStringLiteral("first"); };
        focus(color->slider());
        // The value is set before the log is cleared, so the event for 5 is not counted.
        slider.setValue(5);
        events.clear();
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Left, Qt::Key_PageDown,
                          Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_Down})
            key(k);
        // From 5, Up and Right add 1 each (6, 7). PageUp adds 5 (12). Down, Left and PageDown go
        // back to 5. End gives 50 and then "last". Up at 50 logs nothing. Home gives 1 and then
        // "first". Down at 1 logs nothing.
        QCOMPARE(events, QStringList({"6", "7", "12", "11", "10", "5", "50", "last", "1", "first"}));
        QCOMPARE(color->widthLabel()->text(), QStringLiteral("1"));
        QCOMPARE(draw->canvas().penWidth(), 1);

        // From white at the top left to the pure red swatch (third column, fourth row), picked
        // as a press at its centre picks it; the window stays where it is.
        focus(color->palette());
        // The net move is two right and three down. Left then Right, and Up then Down, cancel out.
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left,
                          Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            key(k);
        const int moves = color->moveRequests();
        key(Qt::Key_Space);
        QCOMPARE(draw->canvas().penColor(), QColor(255, 0, 0));
        QCOMPARE(Allgemein::Color, int32_t(255));
        QCOMPARE(color->moveRequests(), moves);
        QCOMPARE(color->colorLabel()->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The ring marks the swatch, not the whole palette, while the keys are in use.
        const QRect ring = color->findChildren<QWidget*>().last()->geometry();
        QVERIFY(ring.width() < 40 && ring.height() < 40);
    }

    void aKeyboardStrokeIsAMouseStroke()
    {
        auto* view = draw->findChild<CanvasView*>();
        draw->canvas().setPenWidth(7);
        focus(view);
        // This first Right only moves the cross: the pen is still up.
        key(Qt::Key_Right); // the keys are in use: the cross shows, at the centre and one to the right
        const QPoint from = view->findChild<access::PenKeys*>()->position();
        QVERIFY(view->findChildren<QWidget*>().size() == 1 && view->findChildren<QWidget*>()[0]->isVisible());
        test::resetFakes();
        // keyPress, not keyClick, keeps Space held for the whole path. Holding it puts the pen
        // down, enables Undo and plays sound 102.
        QTest::keyPress(view, Qt::Key_Space);
        QVERIFY(draw->button(1)->isEnabled());
        QCOMPARE(test::sound().played, std::vector<int>{102});
        QCOMPARE(draw->PenDown, int16_t(1));
        // Each item matches the mouse points below: Shift moves 10 pixels and a plain arrow 1.
        // Shift+Right twice gives (20,0), then Down (20,1), Shift+Down (20,11), Left (19,11) and
        // Shift+Up (19,1).
        const std::pair<Qt::Key, Qt::KeyboardModifiers> path[] = {
            {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, {}},
            {Qt::Key_Down, Qt::ShiftModifier},  {Qt::Key_Left, {}},                 {Qt::Key_Up, Qt::ShiftModifier}};
        for (const auto& [k, m] : path)
            key(k, m);
        QTest::keyRelease(view, Qt::Key_Space);
        QCOMPARE(draw->PenDown, int16_t(0));
        key(Qt::Key_Left, Qt::ShiftModifier); // pen up: moving draws nothing
        const QImage keyed = draw->canvas().image();

        // Button 0 clears the canvas before the mouse draws the same path from the same start.
        draw->vbeButton_Click(0);
        const QPoint points[] = {{10, 0}, {20, 0}, {20, 1}, {20, 11}, {19, 11}, {19, 1}};
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (QPoint p : points)
            QTest::mouseMove(view, from + p);
        // The mouse is released where the keyboard stroke ended, at from plus (19,1).
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(19, 1));
        QVERIFY(!draw->canvas().isBlank());
        QCOMPARE(draw->canvas().image(), keyed);
    }

    void theErrorDialogIsReachableAndNamed()
    {
        ErrPtnr dlg;
        QStringList names;
        QList<QWidget*> walk;
        const int16_t answer = test::reportAndRun(dlg, [&] {
            focus(dlg.protocolButton(0));
            // Each widget is recorded before its Tab. The eight rounds therefore record the
            // starting button and the seven that Tab reaches, and the eighth Tab's target is not
            // checked.
            for (int i = 0; i < 8; ++i) {
                walk << QApplication::focusWidget();
                names << nameOf(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            focus(dlg.continueButton(Cancel));
            QTest::keyClick(dlg.continueButton(Cancel), Qt::Key_Return);
        });
        // reportAndRun returns the answer given through the keys, here Cancel from Return on the
        // Cancel button.
        QCOMPARE(answer, int16_t(Cancel));
        QCOMPARE(walk, QList<QWidget*>({dlg.protocolButton(0), dlg.protocolButton(1), dlg.protocolButton(2),
                                        dlg.protocolButton(3), dlg.continueButton(0), dlg.continueButton(1),
                                        dlg.continueButton(2), dlg.continueButton(3)}));
        QCOMPARE(names.first(), QStringLiteral("Drucken/Print"));
        QCOMPARE(names.last(), QStringLiteral("Beenden       End"));
    }
};

ZORBEL_TEST_MAIN(TestAccess)
#include "test_access.moc"
