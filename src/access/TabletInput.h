#pragma once
#include "StrokeInput.h"

class QTabletEvent;

namespace zorbel::access {

// A stylus on a graphics tablet draws on the target widget as the mouse does, at the pen's
// width whatever the pressure. It draws only while its tip touches: hovering, and a side button
// pressed while hovering, draw nothing. Its eraser end draws in the canvas's white. Elsewhere
// Qt turns the stylus into mouse events by itself.
class TabletInput : public StrokeInput {
public:
    using StrokeInput::StrokeInput;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace zorbel::access
