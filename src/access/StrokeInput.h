#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace zorbel::access {

// The drawing window's own stroke handlers, which the mouse calls too: a finger or a stylus
// that goes through them takes the undo copy, plays the sound and draws the same segments.
struct StrokeHooks {
    std::function<void(QPoint)> press = [](QPoint) {};
    std::function<void(QPoint)> move = [](QPoint) {};
    std::function<void(QPoint)> release = [](QPoint) {};
    // A stroke is going on already (from the mouse or the keys): another one does not start.
    std::function<bool()> busy = [] { return false; };
    // The eraser end of a stylus: while on, strokes are drawn in the canvas's white.
    std::function<void(bool)> erase = [](bool) {};
};

// One kind of input drawing on a widget through the hooks, one stroke at a time. Subclasses
// watch the widget's events and say where a stroke begins, goes and ends.
class StrokeInput : public QObject {
public:
    // Lives as long as the target, whose events it watches.
    StrokeInput(QWidget* target, StrokeHooks hooks);

protected:
    // A stroke starts at the point unless another is going on; false when it did not start.
    bool begin(QPoint at, bool erasing = false);
    void moveTo(QPoint at);
    void end(QPoint at);
    // Where the stroke last was: the end of an input that stops without saying where.
    void end() { end(m_last); }
    bool drawing() const { return m_drawing; }

private:
    StrokeHooks m_hooks;
    bool m_drawing = false;
    bool m_erasing = false;
    QPoint m_last;
};

} // namespace zorbel::access
