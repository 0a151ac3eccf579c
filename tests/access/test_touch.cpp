// A finger on a touch screen and a stylus on a graphics tablet, as a child uses them: strokes
// like the mouse's, a second finger, hovering, the eraser end, a tap and a drag.
#include "../draw/DrawFixture.h"
#include "../preview/PreviewFixture.h"
#include "controls/VisualButton.h"
#include "draw/CanvasView.h"
#include <QMouseEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QWindow>

using namespace zorbel;
using Tip = QPointingDevice::PointerType;

namespace {
QTest::QTouchEventWidgetSequence touch(QWidget* on)
{
    static QPointingDevice* screen = QTest::createTouchDevice();
    return QTest::touchEvent(on, screen);
}

// A tablet event as the window system hands it to the window, which finds the widget under it
// and keeps sending to it while the tip is down. Left over, it comes back as a mouse event.
void tablet(QWidget* on, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton, Tip tip = Tip::Pen,
            qreal pressure = 0.5)
{
    static const auto caps = QInputDevice::Capability::Position | QInputDevice::Capability::Pressure;
    // Owned by the application, so they go before the devices' registry does.
    static const auto* pen = new QPointingDevice(QStringLiteral("pen"), 7001, QInputDevice::DeviceType::Stylus, Tip::Pen,
                                                 caps, 1, 3, {}, {}, qApp);
    static const auto* eraser = new QPointingDevice(QStringLiteral("eraser"), 7002, QInputDevice::DeviceType::Stylus,
                                                    Tip::Eraser, caps, 1, 3, {}, {}, qApp);
    QWidget* window = on->window();
    const QPointF global = on->mapToGlobal(QPointF(at));
    const QPointF local = window->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QTabletEvent e(type, tip == Tip::Eraser ? eraser : pen, local, global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                   type == QEvent::TabletMove ? Qt::NoButton : button, held);
    QCoreApplication::sendEvent(window->windowHandle(), &e);
    if (e.isAccepted())
        return;
    QMouseEvent m(type == QEvent::TabletPress ? QEvent::MouseButtonPress
                  : type == QEvent::TabletMove ? QEvent::MouseMove : QEvent::MouseButtonRelease,
                  local, global, e.button(), e.buttons(), Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &m);
}

// The pressure grows along the stroke; the width must not.
void stylusStroke(QWidget* on, const QList<QPoint>& points, Tip tip = Tip::Pen)
{
    for (qsizetype i = 0; i < points.size(); ++i)
        tablet(on, i ? QEvent::TabletMove : QEvent::TabletPress, points[i], Qt::LeftButton, tip, 0.1 + 0.15 * qreal(i));
    tablet(on, QEvent::TabletRelease, points.last(), Qt::LeftButton, tip, 0);
}

void fingerStroke(QWidget* on, const QList<QPoint>& points)
{
    touch(on).press(0, points.first(), on);
    for (QPoint p : points.mid(1))
        touch(on).move(0, p, on);
    touch(on).release(0, points.last(), on);
}

constexpr QRgb kWhite = 0xFFFFFF;
// The last point lies beyond the canvas: the stroke goes on to its edge.
const QList<QPoint> kPath{{40, 50}, {120, 90}, {121, 90}, {260, 60}, {300, 200}, {620, 250}};

struct CanvasFixture : test::DrawFixture {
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
    // A stroke took one undo copy and played its sound; Undo goes back to the blank canvas.
    void checkOneStroke()
    {
        QCOMPARE(test::sound().played, std::vector<int>{102});
        QCOMPARE(w->PenDown, int16_t(0));
        w->vbeButton_Click(1);
        QVERIFY(w->canvas().isBlank());
        clear();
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
        fingerStroke(f.view, kPath);
        QCOMPARE(f.w->canvas().image(), byMouse);
        QCOMPARE(changed.count(), 1);
        f.checkOneStroke();
        stylusStroke(f.view, kPath);
        QCOMPARE(f.w->canvas().image(), byMouse);
        f.checkOneStroke();
    }

    void aSecondFingerAddsNothing()
    {
        CanvasFixture f;
        const QImage firstOnly = f.mouseStroke(kPath.first(3));
        f.clear();
        touch(f.view).press(0, kPath[0], f.view);
        touch(f.view).move(0, kPath[1], f.view).press(1, {400, 300}, f.view);
        touch(f.view).move(0, kPath[2], f.view).move(1, {420, 100}, f.view);
        // The first finger lifts: the one still down, and one more landing, draw nothing either.
        touch(f.view).release(0, kPath[2], f.view).move(1, {500, 380}, f.view);
        touch(f.view).move(1, {450, 200}, f.view).press(2, {30, 300}, f.view);
        touch(f.view).release(1, {450, 200}, f.view).move(2, {200, 330}, f.view);
        touch(f.view).release(2, {200, 330}, f.view);
        QCOMPARE(f.w->canvas().image(), firstOnly);
        f.checkOneStroke();

        // Nor does a finger while the mouse draws.
        f.press(kPath[0]);
        fingerStroke(f.view, {{400, 300}, {420, 100}});
        f.release();
        QCOMPARE(f.pixel({410, 200}), kWhite);
        f.checkOneStroke();
    }

    void theStylusDrawsOnlyWithItsTipAndItsEraserEndPaintsWhite()
    {
        CanvasFixture f;
        for (QPoint p : kPath)
            tablet(f.view, QEvent::TabletMove, p, Qt::NoButton); // hovering
        tablet(f.view, QEvent::TabletPress, {100, 100}, Qt::RightButton); // a side button, hovering
        tablet(f.view, QEvent::TabletMove, {200, 150}, Qt::RightButton);
        tablet(f.view, QEvent::TabletRelease, {200, 150}, Qt::RightButton);
        QVERIFY(f.w->canvas().isBlank());
        QVERIFY(test::sound().played.empty());

        f.w->canvas().setPenWidth(20);
        const QImage before = f.mouseStroke({{40, 100}, {300, 100}});
        const QRgb pen = f.pixel({60, 100});
        stylusStroke(f.view, {{150, 60}, {150, 140}}, Tip::Eraser);
        QCOMPARE(f.pixel({150, 100}), kWhite);
        QCOMPARE(f.pixel({60, 100}), pen);
        f.w->vbeButton_Click(1);
        QCOMPARE(f.w->canvas().image(), before);
        stylusStroke(f.view, {{150, 200}, {160, 200}}); // the tip draws in the pen colour again
        QCOMPARE(f.pixel({155, 200}), pen);
    }

    void aTapClicksAndAFingerDragsTheTemplateWindow()
    {
        // Off the canvas, the controls see touches and the stylus as Qt's mouse events.
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents));
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_SynthesizeMouseForUnhandledTabletEvents));
        test::PreviewFixture f;
        VisualButton* sound = f.draw->button(6);
        touch(sound).press(0, {20, 15}, sound);
        touch(sound).release(0, {20, 15}, sound);
        QCOMPARE(Allgemein::Sound, int16_t(0));
        QCOMPARE(sound->foreColor(), QColor(255, 0, 0));

        // Without a window manager that moves windows, the window follows the finger itself.
        const QPoint before = f.w->pos(), start = f.w->mapToGlobal(QPoint(5, 5));
        touch(f.w).press(0, {5, 5}, f.w);
        touch(f.w).move(0, f.w->mapFromGlobal(start + QPoint(30, 20)), f.w);
        touch(f.w).release(0, f.w->mapFromGlobal(start + QPoint(30, 20)), f.w);
        QCOMPARE(f.w->pos(), before + QPoint(30, 20));
        QVERIFY(test::reporter().reports.empty());
    }
};

ZORBEL_TEST_MAIN(TestTouch)
#include "test_touch.moc"
