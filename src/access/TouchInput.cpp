#include "TouchInput.h"
#include <QTouchEvent>
#include <QWidget>

namespace zorbel::access {

TouchInput::TouchInput(QWidget* target, StrokeHooks hooks) : StrokeInput(target, std::move(hooks))
{
    target->setAttribute(Qt::WA_AcceptTouchEvents);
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
    if (e->type() == QEvent::TouchBegin) {
        m_finger = -1;
        if (!e->points().isEmpty() && begin(e->points().constFirst().position().toPoint()))
            m_finger = e->points().constFirst().id();
    }
    const QEventPoint* p = m_finger >= 0 ? e->pointById(m_finger) : nullptr;
    if (p && p->state() == QEventPoint::State::Updated)
        moveTo(p->position().toPoint());
    else if (p && p->state() == QEventPoint::State::Released)
        end(p->position().toPoint());
    // Cancelled when the system takes the touch over: the stroke so far stays, as when the
    // finger lifts.
    if (e->type() == QEvent::TouchEnd || e->type() == QEvent::TouchCancel || !drawing())
        m_finger = -1;
    if (m_finger < 0)
        end();
}

} // namespace zorbel::access
