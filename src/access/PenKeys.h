#pragma once
#include "Access.h"
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace zorbel::access {

class PenCross;

// Drawing with the keyboard: the arrows move a cross over the canvas (1 pixel, 10 with Shift),
// Space held down is the mouse button held down at the cross. Every press, move and release goes
// through the calls the mouse handlers make.
class PenKeys : public QObject {
    Q_OBJECT
public:
    PenKeys(QWidget* canvas, PenCalls calls);
    QPoint position() const { return m_at; }
    bool down() const { return m_down; }
    bool crossShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void moveBy(QPoint delta);
    void lift();
    void showCross();

    QWidget* m_canvas;
    PenCalls m_calls;
    PenCross* m_cross;
    QPoint m_at{-1, -1}; // the canvas's centre until the first key
    bool m_down = false;
};

} // namespace zorbel::access
