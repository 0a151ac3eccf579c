// A finger on a touch screen and a stylus on a graphics tablet, as a child uses them: strokes
// like the mouse's, a second finger, hovering, the eraser end, taps on the controls and
// dragging the tool windows.
#include "../draw/DrawFixture.h"
#include "../preview/PreviewFixture.h"
#include "color/PaletteBox.h"
#include "color/frmColor.h"
#include "controls/PictureBox.h"
#include "controls/SliderView.h"
#include "controls/VisualButton.h"
#include "core/Basic.h"
#include "draw/CanvasView.h"
#include <QMouseEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QWindow>

using namespace zorbel;
using test::DrawFixture;

namespace {
QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

const QPointingDevice* stylus(QPointingDevice::PointerType end)
{
    const auto caps = QInputDevice::Capability::Position | QInputDevice::Capability::Pressure;
    static const QPointingDevice pen(QStringLiteral("pen"), 7001, QInputDevice::DeviceType::Stylus,
                                     QPointingDevice::PointerType::Pen, caps, 1, 3);
    static const QPointingDevice eraser(QStringLiteral("eraser"), 7002, QInputDevice::DeviceType::Stylus,
                                        QPointingDevice::PointerType::Eraser, caps, 1, 3);
    return end == QPointingDevice::PointerType::Eraser ? &eraser : &pen;
}

// A tablet event as the window system hands it to the window, which finds the widget under it
// and keeps sending to it while the tip is down.
void tablet(QWidget* on, QEvent::Type type, QPoint at, qreal pressure, Qt::MouseButton button = Qt::LeftButton,
            QPointingDevice::PointerType end = QPointingDevice::PointerType::Pen)
{
    QWidget* window = on->window();
    const QPointF global = on->mapToGlobal(QPointF(at));
    Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    if (type == QEvent::TabletMove && pressure == 0)
        held = {};
    QTabletEvent e(type, stylus(end), window->mapFromGlobal(global), global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                   type == QEvent::TabletMove ? Qt::NoButton : button, held);
    QCoreApplication::sendEvent(window->windowHandle(), &e);
    if (e.isAccepted())
        return;
    // Left over, it comes back as the mouse event Qt makes of it.
    const QEvent::Type mouse = type == QEvent::TabletPress     ? QEvent::MouseButtonPress
                               : type == QEvent::TabletRelease ? QEvent::MouseButtonRelease
                                                               : QEvent::MouseMove;
    QMouseEvent m(mouse, window->mapFromGlobal(global), global, e.button(), e.buttons(), Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &m);
}

void stylusStroke(QWidget* on, const QList<QPoint>& points, QPointingDevice::PointerType end = QPointingDevice::PointerType::Pen)
{
    tablet(on, QEvent::TabletPress, points.first(), 0.1, Qt::LeftButton, end);
    for (qsizetype i = 1; i < points.size(); ++i)
        tablet(on, QEvent::TabletMove, points[i], 0.1 + 0.9 * qreal(i) / qreal(points.size()), Qt::LeftButton, end);
    tablet(on, QEvent::TabletRelease, points.last(), 0, Qt::LeftButton, end);
}

void tap(QWidget* on, QPoint at)
{
    QTest::touchEvent(on, touchScreen()).press(0, at, on);
    QTest::touchEvent(on, touchScreen()).release(0, at, on);
}

QPoint middle(const QWidget* w) { return w->rect().center(); }

// A finger on the window moves it by delta; the window moves under the finger as it goes.
void fingerDrag(QWidget* w, QPoint from, QPoint delta)
{
    const QPoint start = w->mapToGlobal(from);
    QTest::touchEvent(w, touchScreen()).press(0, from, w);
    QTest::touchEvent(w, touchScreen()).move(0, w->mapFromGlobal(start + delta / 2), w);
    QTest::touchEvent(w, touchScreen()).move(0, w->mapFromGlobal(start + delta), w);
    QTest::touchEvent(w, touchScreen()).release(0, w->mapFromGlobal(start + delta), w);
}

constexpr QRgb kWhite = 0xFFFFFF;
// The last point lies beyond the canvas: the stroke goes on to its edge.
const QList<QPoint> kPath{{40, 50}, {120, 90}, {121, 90}, {260, 60}, {300, 200}, {620, 250}};

struct CanvasFixture : DrawFixture {
    QWidget* view = w->findChild<CanvasView*>();
    CanvasFixture()
    {
        w->canvas().setPenWidth(9);
        w->canvas().setPenColor(QColor(200, 30, 60));
    }
    QImage mouseStroke(const QList<QPoint>& points)
    {
        press(points.first());
        for (QPoint p : points.mid(1))
            move(p);
        release();
        return w->canvas().image();
    }
    void clear()
    {
        w->vbeButton_Click(0);
        test::sound().played.clear();
    }
};
} // namespace

class TestTouch : public QObject {
    Q_OBJECT
private slots:
    void aFingerAndAStylusDrawTheMouseStroke()
    {
        CanvasFixture f;
        const QImage byMouse = f.mouseStroke(kPath);
        f.clear();
        QSignalSpy changed(f.w.get(), &frmDraw::drawingChanged);

        QTest::touchEvent(f.view, touchScreen()).press(0, kPath.first(), f.view);
        QCOMPARE(test::sound().played, std::vector<int>{102});
        QVERIFY(f.w->button(1)->isEnabled());
        for (QPoint p : kPath.mid(1))
            QTest::touchEvent(f.view, touchScreen()).move(0, p, f.view);
        QTest::touchEvent(f.view, touchScreen()).release(0, kPath.last(), f.view);
        QCOMPARE(f.w->canvas().image(), byMouse);
        QCOMPARE(f.w->PenDown, int16_t(0));
        QCOMPARE(changed.count(), 1);

        // The pressure changes along the stroke; the width does not.
        f.clear();
        changed.clear();
        stylusStroke(f.view, kPath);
        QCOMPARE(f.w->canvas().image(), byMouse);
        QCOMPARE(test::sound().played, std::vector<int>{102});
        QVERIFY(f.w->button(1)->isEnabled());
        QCOMPARE(f.w->PenDown, int16_t(0));
        QCOMPARE(changed.count(), 1);
    }

    void aSecondFingerAddsNothing()
    {
        CanvasFixture f;
        const QImage firstOnly = f.mouseStroke(kPath.first(5));
        f.clear();
        auto touch = [&] { return QTest::touchEvent(f.view, touchScreen()); };
        touch().press(0, kPath[0], f.view);
        touch().move(0, kPath[1], f.view).press(1, {400, 300}, f.view);
        touch().move(0, kPath[2], f.view).move(1, {420, 100}, f.view);
        touch().move(0, kPath[3], f.view).stationary(1);
        touch().move(0, kPath[4], f.view).move(1, {60, 380}, f.view);
        // The first finger lifts: the one still down, and one more landing, draw nothing either.
        touch().release(0, kPath[4], f.view).move(1, {500, 380}, f.view);
        touch().move(1, {500, 20}, f.view).press(2, {30, 300}, f.view);
        touch().move(1, {450, 200}, f.view).move(2, {200, 330}, f.view);
        touch().release(1, {450, 200}, f.view).release(2, {200, 330}, f.view);
        QCOMPARE(f.w->canvas().image(), firstOnly);
        QCOMPARE(test::sound().played, std::vector<int>{102});
        // One stroke, one undo copy: Undo goes back to the blank canvas.
        f.w->vbeButton_Click(1);
        QVERIFY(f.w->canvas().isBlank());

        // Once every finger is up, a finger draws again.
        tap(f.view, {100, 100});
        QCOMPARE(f.pixel({100, 100}), QColor(200, 30, 60).rgb() & 0xFFFFFF);

        // A finger while the mouse draws adds nothing either.
        f.clear();
        f.press(kPath[0]);
        touch().press(0, {400, 300}, f.view);
        touch().move(0, {420, 100}, f.view);
        touch().release(0, {420, 100}, f.view);
        f.move(kPath[1]);
        f.release();
        QCOMPARE(f.pixel({410, 200}), kWhite);
        f.w->vbeButton_Click(1);
        QVERIFY(f.w->canvas().isBlank());
    }

    void theStylusDrawsOnlyWithItsTipAndItsEraserEndPaintsWhite()
    {
        CanvasFixture f;
        // Hovering over the canvas, and a side button pressed while hovering.
        for (QPoint p : kPath)
            tablet(f.view, QEvent::TabletMove, p, 0);
        tablet(f.view, QEvent::TabletPress, {100, 100}, 0, Qt::RightButton);
        tablet(f.view, QEvent::TabletMove, {200, 150}, 0, Qt::RightButton);
        tablet(f.view, QEvent::TabletRelease, {200, 150}, 0, Qt::RightButton);
        QVERIFY(f.w->canvas().isBlank());
        QVERIFY(!f.w->button(1)->isEnabled());
        QVERIFY(test::sound().played.empty());

        f.w->canvas().setPenWidth(20);
        const QImage before = f.mouseStroke({{40, 100}, {300, 100}});
        const QRgb pen = f.pixel({60, 100});
        test::sound().played.clear();
        stylusStroke(f.view, {{150, 60}, {150, 140}}, QPointingDevice::PointerType::Eraser);
        QCOMPARE(f.pixel({150, 100}), kWhite);
        QCOMPARE(f.pixel({60, 100}), pen);
        QCOMPARE(test::sound().played, std::vector<int>{102});
        QVERIFY(f.w->button(1)->isEnabled());
        f.w->vbeButton_Click(1);
        QCOMPARE(f.w->canvas().image(), before);

        // The tip draws in the pen colour again.
        stylusStroke(f.view, {{150, 200}, {160, 200}});
        QCOMPARE(f.pixel({155, 200}), pen);
        QVERIFY(test::reporter().reports.empty());
    }

    void tapsClickAndAFingerDragsTheToolWindows()
    {
        test::PreviewFixture f;
        tap(f.draw->button(6), middle(f.draw->button(6))); // Sound off
        QCOMPARE(Allgemein::Sound, int16_t(0));
        QCOMPARE(f.draw->button(6)->foreColor(), QColor(255, 0, 0));
        tap(f.draw->flag(1), middle(f.draw->flag(1)));
        QCOMPARE(Allgemein::Sprache, int16_t(1000));
        tap(f.w->button(2), middle(f.w->button(2))); // Next
        QCOMPARE(Allgemein::CurrentStep, int16_t(1));

        // Without a window manager that moves windows, the window follows the finger itself.
        QPoint before = f.w->pos();
        fingerDrag(f.w, {5, 5}, {30, 20});
        QCOMPARE(f.w->pos(), before + QPoint(30, 20));

        ColorPeers peers;
        peers.setPenColor = [&f](int32_t c) { f.draw->canvas().setPenColor(basic::vbColor(c)); };
        peers.setPenWidth = [&f](int width) { f.draw->canvas().setPenWidth(width); };
        frmColor pen(f.draw.get(), peers);
        pen.show();
        QTest::qWait(0);
        PaletteBox* palette = pen.palette();
        const QPoint swatch(60 + PaletteBox::kBorder, 70 + PaletteBox::kBorder);
        tap(palette, swatch);
        QCOMPARE(basic::vbColor(Allgemein::Color), palette->picture().pixelColor(swatch - QPoint(2, 2)));
        QCOMPARE(f.draw->canvas().penColor(), palette->picture().pixelColor(swatch - QPoint(2, 2)));
        before = pen.pos();
        fingerDrag(&pen, {10, 160}, {-7, 5});
        QCOMPARE(pen.pos(), before + QPoint(-7, 5));

        // A tap on the slider's rail sets the value a click there sets.
        SliderView* slider = pen.slider();
        const QPoint onRail(9, 110);
        tap(slider, onRail);
        const int tapped = Allgemein::Width;
        QVERIFY(tapped != 5);
        QCOMPARE(f.draw->canvas().penWidth(), tapped);
        slider->control().setValue(5);
        QTest::mouseClick(slider, Qt::LeftButton, {}, onRail);
        QCOMPARE(Allgemein::Width, tapped);
        QVERIFY(test::reporter().reports.empty());
    }
};

ZORBEL_TEST_MAIN(TestTouch)
#include "test_touch.moc"
