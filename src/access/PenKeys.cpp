/*
 * Lets the arrow keys and Space draw on a canvas through the PenCalls press, move and release.
 * PenKeys filters the canvas's events: the arrows move m_at, kept inside the canvas, Space down
 * presses there and Space up releases, and losing focus or being hidden releases any stroke still
 * held. PenCross is an overlay on the canvas centred on m_at; it is shown only while the canvas
 * has focus and KeyboardFocus reports the keyboard in use, which is checked again on each
 * inUseChanged.
 */
#include "PenKeys.h"
#include "KeyboardFocus.h"
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace zorbel::access {

// The pen's place: a cross with a light edge, seen on white and on every colour drawn.
class PenCross : public Overlay {
public:
    static constexpr int kArm = 9;
    explicit PenCross(QWidget* canvas) : Overlay(canvas)
    {
        // 21 by 21 pixels with kArm 9: an arm of 9 on each side of a middle band, plus the edge.
        resize(2 * kArm + 3, 2 * kArm + 3);
        hide();
    }
    // The cross's middle pixel, (10, 10) with kArm 9, lands on p.
    void centreOn(QPoint p) { move(p - QPoint(kArm + 1, kArm + 1)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int c = kArm + 1;
        // White bands 5 wide first, then dark bands 3 wide over them, leaving a white edge of one
        // pixel on each side.
        p.fillRect(c - 2, 0, 5, height(), Qt::white);
        p.fillRect(0, c - 2, width(), 5, Qt::white);
        p.fillRect(c - 1, 1, 3, height() - 2, QColor(64, 32, 0));
        p.fillRect(1, c - 1, width() - 2, 3, QColor(64, 32, 0));
        // The pixel under the pen stays visible.
        p.fillRect(c, c, 1, 1, Qt::white);
    }
};

PenKeys::PenKeys(QWidget* canvas, PenCalls calls)
    : QObject(canvas), m_canvas(canvas), m_calls(std::move(calls)), m_cross(new PenCross(canvas))
{
    canvas->setFocusPolicy(Qt::TabFocus);
    canvas->installEventFilter(this);
    connect(&KeyboardFocus::instance(), &KeyboardFocus::inUseChanged, this, [this] { showCross(); });
}

bool PenKeys::crossShown() const { return m_cross->isVisible(); }

void PenKeys::showCross()
{
    const QRect inside = m_canvas->rect();
    // x below 0 means no place yet, so the first showing starts at the centre; after that a resize
    // only pulls the point back inside.
    m_at = m_at.x() < 0 ? inside.center()
                        : QPoint(std::clamp(m_at.x(), inside.left(), inside.right()),
                                 std::clamp(m_at.y(), inside.top(), inside.bottom()));
    m_cross->centreOn(m_at);
    m_cross->setVisible(m_canvas->hasFocus() && KeyboardFocus::instance().inUse());
}

void PenKeys::moveBy(QPoint delta)
{
    const QRect inside = m_canvas->rect();
    // On a canvas 300 wide, x 295 and Shift+Right gives 305, clamped to 299.
    m_at.setX(std::clamp(m_at.x() + delta.x(), inside.left(), inside.right()));
    m_at.setY(std::clamp(m_at.y() + delta.y(), inside.top(), inside.bottom()));
    // Without Space held the cross moves but nothing is drawn.
    if (m_down)
        m_calls.move(m_at);
    showCross();
}

void PenKeys::lift()
{
    // A release only follows a press, so losing focus with no stroke calls nothing.
    if (!m_down)
        return;
    m_down = false;
    m_calls.release(m_at);
}

bool PenKeys::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::Resize:
        showCross();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        lift(); // a stroke never outlives the keyboard's hold on the canvas
        m_cross->hide();
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        const int step = k->modifiers() & Qt::ShiftModifier ? 10 : 1;
        switch (k->key()) {
        case Qt::Key_Left: moveBy({-step, 0}); return true;
        case Qt::Key_Right: moveBy({step, 0}); return true;
        case Qt::Key_Up: moveBy({0, -step}); return true;
        case Qt::Key_Down: moveBy({0, step}); return true;
        case Qt::Key_Space:
            // Key repeat of a held Space must not press again in the middle of the stroke.
            if (!k->isAutoRepeat() && !m_down) {
                // Places m_at first, so the press never goes out at the initial (-1, -1).
                showCross();
                m_down = true;
                m_calls.press(m_at);
            }
            return true;
        default: return false;
        }
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Space)
            return false;
        // Only the real release ends the stroke; the releases that key repeat sends do not.
        if (!k->isAutoRepeat())
            lift();
        // Every Space release is taken, repeated or not.
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace zorbel::access
