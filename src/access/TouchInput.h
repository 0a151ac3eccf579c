#pragma once
#include "StrokeInput.h"

class QTouchEvent;

namespace zorbel::access {

// A finger on a touch screen draws on the target widget as the mouse does. The finger that
// begins a touch draws; any finger that lands while one is down is ignored, so a second finger
// never draws, scrolls or zooms. Qt turns touches on other controls into mouse clicks and
// drags by itself; touch pads move the pointer and are left to it as well.
class TouchInput : public StrokeInput {
public:
    TouchInput(QWidget* target, StrokeHooks hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void handle(QTouchEvent* e);
    int m_finger = -1; // the drawing finger's id while it is down
};

} // namespace zorbel::access
