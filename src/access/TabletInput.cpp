#include "TabletInput.h"
#include <QTabletEvent>

namespace zorbel::access {

bool TabletInput::eventFilter(QObject*, QEvent* e)
{
    const auto type = e->type();
    if (type != QEvent::TabletPress && type != QEvent::TabletMove && type != QEvent::TabletRelease)
        return false;
    const auto* t = static_cast<QTabletEvent*>(e);
    const QPoint at = t->position().toPoint();
    // The tip, or the eraser end, touching the tablet is the left button; the side buttons
    // are others.
    if (type == QEvent::TabletPress && t->button() == Qt::LeftButton)
        begin(at, t->pointerType() == QPointingDevice::PointerType::Eraser);
    else if (type == QEvent::TabletMove)
        moveTo(at); // hovering: no stroke, nothing drawn
    else if (type == QEvent::TabletRelease && t->button() == Qt::LeftButton)
        end(at);
    // Taken, hovering too: an event left over would come back as a mouse event, and a side
    // button's press would then start a stroke.
    e->accept();
    return true;
}

} // namespace zorbel::access
