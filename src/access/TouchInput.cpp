#include "TouchInput.h"
#include <QTouchEvent>
#include <QWidget>

namespace zorbel::access {

TouchInput::TouchInput(QWidget* target, StrokeHooks hooks) : QObject(target), m_hooks(std::move(hooks))
{
    target->setAttribute(Qt::WA_AcceptTouchEvents);
    target->installEventFilter(this);
}

bool TouchInput::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(e);
        if (touch->device() && touch->device()->type() != QInputDevice::DeviceType::TouchScreen)
            return false;
        handle(touch);
        // Taken whole, also the fingers that are ignored: none of them becomes a mouse event.
        touch->accept();
        return true;
    }
    default:
        return false;
    }
}

void TouchInput::handle(QTouchEvent* e)
{
    if (e->type() == QEvent::TouchCancel) {
        // The system took the touch over: the stroke so far stays, as when a finger lifts.
        if (m_finger >= 0)
            end(m_last);
        return;
    }
    if (e->type() == QEvent::TouchBegin) {
        if (m_finger >= 0)
            end(m_last); // the end of the touch before never came
        if (m_hooks.busy() || e->points().isEmpty())
            return;
        const QEventPoint& first = e->points().constFirst();
        m_finger = first.id();
        m_last = first.position().toPoint();
        m_hooks.press(m_last);
    }
    if (m_finger < 0)
        return;
    if (const QEventPoint* p = e->pointById(m_finger)) {
        const QPoint at = p->position().toPoint();
        if (p->state() == QEventPoint::State::Updated) {
            m_last = at;
            m_hooks.move(at);
        } else if (p->state() == QEventPoint::State::Released) {
            end(at);
        }
    }
    if (e->type() == QEvent::TouchEnd && m_finger >= 0)
        end(m_last);
}

void TouchInput::end(QPoint at)
{
    m_finger = -1;
    m_hooks.release(at);
}

} // namespace zorbel::access
