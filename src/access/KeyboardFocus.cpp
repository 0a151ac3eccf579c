/*
 * Tracks whether the keyboard is in use and, while it is, draws a focus ring around the focused
 * control. An application-wide event filter turns that state on with any key press and off with a
 * mouse, touch or tablet press. The same filter moves between registered windows on F6 and queues
 * a refresh after keys and after the ring's window moves or resizes. refresh keeps a single ring
 * overlay in the focused control's window, sized to the control or to an area registered for it.
 */
#include "KeyboardFocus.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>

namespace zorbel::access {

Overlay::Overlay(QWidget* parent) : QWidget(parent)
{
    // The overlay lets clicks through and never takes focus, so it does not change what it marks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

// Over everything else in its window.
class FocusRing : public Overlay {
public:
    // Ring thickness in pixels. The ring's geometry grows by this much on each side, so its three
    // lines sit just outside the control.
    static constexpr int kWidth = 4;
    using Overlay::Overlay;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The marked flag's look: a bright gold band between two dark lines, readable on the gold
        // window, the white canvas and every swatch.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(64, 32, 0), 1));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(QPen(QColor(255, 214, 0), 2));
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        p.setPen(QPen(QColor(64, 32, 0), 1));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
    }
};

KeyboardFocus& KeyboardFocus::instance()
{
    static KeyboardFocus* k = new KeyboardFocus; // lives as long as the application
    return *k;
}

KeyboardFocus::KeyboardFocus() : QObject(qApp)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { refresh(); });
}

void KeyboardFocus::addWindow(QWidget* window) { m_windows.emplace_back(window); }

void KeyboardFocus::setRingArea(QWidget* w, std::function<QRect()> area)
{
    // Entries whose widget is gone are dropped first, so the list does not grow with destroyed
    // controls.
    std::erase_if(m_areas, [](const auto& a) { return !a.first; });
    m_areas.emplace_back(w, std::move(area));
}

void KeyboardFocus::setInUse(bool on)
{
    // Only a real change refreshes and signals, so repeated key presses emit nothing further.
    if (m_inUse == on)
        return;
    m_inUse = on;
    refresh();
    emit inUseChanged(on);
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        setInUse(true);
        auto* key = static_cast<QKeyEvent*>(e);
        // Shift+F6 cycles backwards. The key is consumed only when nextWindow finds the active
        // window among the shown, registered ones.
        if (key->key() == Qt::Key_F6 && watched->isWidgetType())
            return nextWindow(key->modifiers() & Qt::ShiftModifier);
        // The focus moves after the key is handled: the ring follows then.
        QMetaObject::invokeMethod(this, &KeyboardFocus::refresh, Qt::QueuedConnection);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setInUse(false);
        break;
    case QEvent::Resize:
    case QEvent::Move:
        // The window lays itself out on a resize: the ring follows once it has.
        if (m_ring && watched == m_ring->parentWidget())
            QMetaObject::invokeMethod(this, &KeyboardFocus::refresh, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

bool KeyboardFocus::nextWindow(bool back)
{
    std::vector<QWidget*> shown;
    for (const auto& w : m_windows)
        if (w && w->isVisible())
            shown.push_back(w);
    QWidget* active = QApplication::activeWindow();
    const auto here = std::find(shown.begin(), shown.end(), active);
    if (shown.empty() || here == shown.end())
        return false; // a dialog or another window: F6 is theirs
    const auto n = std::ptrdiff_t(shown.size());
    // Wraps around. With three shown windows and the second active, forward gives index 2, and
    // back gives (1 + 2) % 3 = 0.
    const std::ptrdiff_t at = ((here - shown.begin()) + (back ? n - 1 : 1)) % n;
    QWidget* next = shown[size_t(at)];
    next->raise();
    next->activateWindow();
    // A window reached for the first time has no focus widget yet. The first control in its focus
    // chain that takes Tab focus, is enabled and is visible gets the focus.
    if (!next->focusWidget()) {
        for (QWidget* w = next->nextInFocusChain(); w != next; w = w->nextInFocusChain())
            if (w->window() == next && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(next)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    return true;
}

QRect KeyboardFocus::ringGeometry() const
{
    return m_ring && m_ring->isVisible() ? m_ring->geometry() : QRect();
}

void KeyboardFocus::refresh()
{
    QWidget* focus = QApplication::focusWidget();
    // The ring shows only while the keyboard is in use and a control inside a window has focus.
    if (!m_inUse || !focus || focus->isWindow()) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    QWidget* window = focus->window();
    // There is only one ring. When focus moves to another window, the ring is recreated as a child
    // of that window.
    if (!m_ring || m_ring->parentWidget() != window) {
        delete m_ring;
        m_ring = new FocusRing(window);
    }
    // An area registered for the focused widget replaces its whole rect. If the widget was
    // registered more than once, the last entry wins.
    QRect area = focus->rect();
    for (const auto& [w, part] : m_areas)
        if (w == focus)
            area = part();
    const QRect inWindow(focus->mapTo(window, area.topLeft()), area.size());
    // Grown by kWidth on each side: a 100×30 control gets a 108×38 ring starting 4 pixels up and
    // to the left.
    m_ring->setGeometry(inWindow.adjusted(-FocusRing::kWidth, -FocusRing::kWidth, FocusRing::kWidth, FocusRing::kWidth));
    m_ring->raise();
    m_ring->show();
    m_ring->update();
}

} // namespace zorbel::access
