#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace zorbel::access {

// Drawn over its parent; never in the way of the mouse or the focus.
class Overlay : public QWidget {
public:
    explicit Overlay(QWidget* parent);
};

class FocusRing;

// Knows whether the keyboard is in use (a key since the last mouse press, touch or stylus), and
// draws the focus ring only then, so the mouse look stays as it was. F6 and Shift+F6 move
// between the program's main windows, in the order they were added.
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    static KeyboardFocus& instance();
    bool inUse() const { return m_inUse; }

    void addWindow(QWidget* window);
    // The ring goes around this part of the widget (its own coordinates) instead of all of it.
    void setRingArea(QWidget* w, std::function<QRect()> area);
    // The focus ring's place in its window; empty when none is drawn.
    QRect ringGeometry() const;
    // Places the ring again: the focused part moved.
    void refresh();

signals:
    void inUseChanged(bool inUse);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    KeyboardFocus();
    void setInUse(bool on);
    bool nextWindow(bool back);

    bool m_inUse = false;
    std::vector<QPointer<QWidget>> m_windows;
    std::vector<std::pair<QPointer<QWidget>, std::function<QRect()>>> m_areas;
    QPointer<FocusRing> m_ring;
};

} // namespace zorbel::access
