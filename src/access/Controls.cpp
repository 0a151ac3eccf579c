#include "Controls.h"
#include "KeyboardFocus.h"
#include "core/Allgemein.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

namespace zorbel::access {

namespace {
struct Named {
    QPointer<QWidget> widget;
    Text text;
};
std::vector<Named>& namedWidgets()
{
    static std::vector<Named> all;
    return all;
}
int g_namedIn = -1; // the language the names are in

bool isActivation(const QKeyEvent* k)
{
    return !k->isAutoRepeat() && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space);
}
} // namespace

void keepNamed(QWidget* w, Text name)
{
    namedWidgets().push_back({w, name});
    w->setAccessibleName(text(name, language()));
}

void renameAll()
{
    const int lang = language();
    if (lang == g_namedIn)
        return;
    g_namedIn = lang;
    std::erase_if(namedWidgets(), [](const Named& n) { return !n.widget; });
    for (const Named& n : namedWidgets())
        n.widget->setAccessibleName(text(n.text, lang));
}

Activator::Activator(QWidget* w, std::function<void()> press) : QObject(w), m_widget(w), m_press(std::move(press))
{
    // Tab only: a click leaves the focus where it was, as it always did.
    w->setFocusPolicy(Qt::TabFocus);
    w->installEventFilter(this);
    rename();
}

void Activator::rename()
{
    QString name = m_widget->toolTip();
    if (name.isEmpty() && m_hasText)
        name = text(m_text, language());
    // Looked up once, and only when a language left a tooltip empty: the text table reads its
    // file again whenever the language of the lookups changes.
    if (name.isEmpty() && m_fallback && m_tipSet) {
        if (m_english.isNull())
            m_english = Allgemein::GetLang(int16_t(1000 + m_fallback));
        name = m_english;
    }
    if (m_widget->accessibleName() != name)
        m_widget->setAccessibleName(name);
}

bool Activator::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::ToolTipChange) {
        m_tipSet = true;
        renameAll();
        rename();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A button answers Space itself, with its pressed look, and clicks on the release.
        const bool ownSpace = k->key() == Qt::Key_Space && qobject_cast<QAbstractButton*>(m_widget);
        if (isActivation(k) && !ownSpace && m_widget->isEnabled()) {
            press();
            return true;
        }
    }
    return false;
}

SliderKeys::SliderKeys(QWidget* w, SliderModel model) : QObject(w), m_widget(w), m_model(std::move(model))
{
    w->setFocusPolicy(Qt::TabFocus);
    w->installEventFilter(this);
    m_announced = m_model.value();
}

void SliderKeys::step(int delta)
{
    if (m_model.dragging())
        return;
    const int lo = m_model.minimum(), hi = m_model.maximum(), now = m_model.value();
    const int to = std::clamp(delta == INT_MIN ? lo : delta == INT_MAX ? hi : now + delta, lo, hi);
    if (to != now)
        m_model.setValue(to);
}

bool SliderKeys::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Paint && m_model.value() != m_announced) {
        // The control repaints on every change of its value, from the keys or the mouse.
        m_announced = m_model.value();
        QAccessibleValueChangeEvent change(m_widget, m_announced);
        QAccessible::updateAccessibility(&change);
    }
    if (e->type() != QEvent::KeyPress || !m_widget->isEnabled())
        return false;
    const int small = m_model.smallChange, large = m_model.largeChange;
    switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right: step(small); break;
    case Qt::Key_Down:
    case Qt::Key_Left: step(-small); break;
    case Qt::Key_PageUp: step(large); break;
    case Qt::Key_PageDown: step(-large); break;
    case Qt::Key_Home: step(INT_MIN); break;
    case Qt::Key_End: step(INT_MAX); break;
    default: return false;
    }
    return true;
}

} // namespace zorbel::access
