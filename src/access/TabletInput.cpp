#include "TabletInput.h"
#include <QTabletEvent>
#include <QWidget>

namespace zorbel::access {

TabletInput::TabletInput(QWidget* target, StrokeHooks hooks) : QObject(target), m_hooks(std::move(hooks))
{
    target->installEventFilter(this);
}

bool TabletInput::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        handle(static_cast<QTabletEvent*>(e));
        // Taken, hovering too: an event left over would come back as a mouse event, and a
        // side button's press would then start a stroke.
        e->accept();
        return true;
    default:
        return false;
    }
}

void TabletInput::handle(QTabletEvent* e)
{
    const QPoint at = e->position().toPoint();
    switch (e->type()) {
    case QEvent::TabletPress:
        // The tip, or the eraser end, touches the tablet: Qt reports it as the left button.
        if (e->button() != Qt::LeftButton)
            return;
        if (m_down)
            end(m_last); // the lift before never came
        if (m_hooks.busy())
            return;
        m_down = true;
        m_erasing = e->pointerType() == QPointingDevice::PointerType::Eraser;
        m_last = at;
        if (m_erasing)
            m_hooks.erase(true);
        m_hooks.press(at);
        return;
    case QEvent::TabletMove:
        if (m_down) {
            m_last = at;
            m_hooks.move(at);
        }
        return;
    case QEvent::TabletRelease:
        if (m_down && e->button() == Qt::LeftButton)
            end(at);
        return;
    default:
        return;
    }
}

void TabletInput::end(QPoint at)
{
    m_down = false;
    m_hooks.release(at);
    if (m_erasing)
        m_hooks.erase(false);
    m_erasing = false;
}

} // namespace zorbel::access
