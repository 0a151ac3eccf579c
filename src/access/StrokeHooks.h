#pragma once
#include <QPoint>
#include <functional>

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

} // namespace zorbel::access
