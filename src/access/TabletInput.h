#pragma once
#include "StrokeHooks.h"
#include <QObject>

class QTabletEvent;
class QWidget;

namespace zorbel::access {

// A stylus on a graphics tablet draws on the target widget as the mouse does, at the pen's
// width whatever the pressure. It draws only while its tip touches: hovering, and a side button
// pressed while hovering, draw nothing. Its eraser end draws in the canvas's white. Elsewhere
// Qt turns the stylus into mouse events by itself.
class TabletInput : public QObject {
public:
    // Lives as long as the target.
    TabletInput(QWidget* target, StrokeHooks hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void handle(QTabletEvent* e);
    void end(QPoint at);

    StrokeHooks m_hooks;
    bool m_down = false;
    bool m_erasing = false;
    QPoint m_last;
};

} // namespace zorbel::access
