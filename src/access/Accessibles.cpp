// What a screen reader sees of the controls Qt does not know: a picture that is a button, the
// slider with its value, the palette with a colour name for each swatch, the canvas.
#include "Controls.h"
#include "PaletteKeys.h"
#include "PenKeys.h"
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>
#include <map>

namespace zorbel::access {

namespace {
// Finds the helper a control carries as a direct child; the helpers are created with the control
// as their parent.
template <class T>
T* helper(QWidget* w)
{
    return w->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

// Exposes a widget that is not a button but carries an Activator as a button. Its press action
// runs the same entry point as Space and Enter.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    PictureButtonAccessible(QWidget* w, Activator* a) : QAccessibleWidget(w, QAccessible::Button), m_activator(a) {}
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        // A disabled control ignores the press, as the key filter does. Other action names go to
        // the base class.
        if (name == pressAction() && widget()->isEnabled())
            m_activator->press();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPointer<Activator> m_activator;
};

// Reports the pen-width slider's value, range and step from the shared model, and lets a screen
// reader set the value.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SliderAccessible(QWidget* w, SliderKeys* k) : QAccessibleWidget(w, QAccessible::Slider), m_keys(k) {}
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return m_keys->model().value(); }
    // A new value is sent to step as a difference, so it is clamped to the range and ignored
    // during a drag. Asking for 12 while at 5 steps by 7.
    void setCurrentValue(const QVariant& v) override { m_keys->step(v.toInt() - m_keys->model().value()); }
    QVariant maximumValue() const override { return m_keys->model().maximum(); }
    QVariant minimumValue() const override { return m_keys->model().minimum(); }
    QVariant minimumStepSize() const override { return m_keys->model().smallChange; }

private:
    QPointer<SliderKeys> m_keys;
};

// One palette swatch, with no QObject of its own. It is registered with Qt by id, and its palette
// interface keeps those ids.
class SwatchAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SwatchAccessible(QAccessibleInterface* palette, PaletteKeys* keys, int index)
        : m_palette(palette), m_keys(keys), m_index(index)
    {
    }
    // Becomes invalid once the PaletteKeys helper is destroyed, since the QPointer then reads
    // null.
    bool isValid() const override { return m_keys; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_palette->window(); }
    QAccessibleInterface* parent() const override { return m_palette; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // The name is computed from the swatch colour each time it is asked for, so it follows a
        // change of language.
        return t == QAccessible::Name ? colourName(m_keys->grid().colour(m_index), language()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect r = m_keys->cellRect(m_index);
        // cellRect is in the palette widget's coordinates; the accessibility rect is in screen
        // coordinates.
        return QRect(m_keys->widget()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = s.focusable = true;
        // Only the highlighted swatch, and only while the palette has keyboard focus, reports
        // itself selected and focused.
        s.selected = s.focused = m_keys->current() == m_index && m_keys->widget()->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            // Moves the highlight to this swatch before picking, so the keyboard position matches
            // the colour chosen.
            m_keys->setCurrent(m_index);
            m_keys->pick(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAccessibleInterface* m_palette;
    QPointer<PaletteKeys> m_keys;
    int m_index;
};

class PaletteAccessible : public QAccessibleWidget {
public:
    PaletteAccessible(QWidget* w, PaletteKeys* k) : QAccessibleWidget(w, QAccessible::List), m_keys(k) {}
    // Removes the swatch interfaces this palette registered with Qt, which have no QObject to go
    // with.
    ~PaletteAccessible() override
    {
        for (const auto& [index, id] : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return m_keys ? m_keys->grid().count() : 0; }
    QAccessibleInterface* child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        // Swatches are created on first request and cached by index, so repeated queries return
        // the same interface.
        auto found = m_ids.find(i);
        if (found == m_ids.end()) {
            auto* swatch = new SwatchAccessible(const_cast<PaletteAccessible*>(this), m_keys, i);
            found = m_ids.emplace(i, QAccessible::registerAccessibleInterface(swatch)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (const auto& [index, id] : m_ids)
            if (QAccessible::accessibleInterface(id) == c)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!m_keys)
            return nullptr;
        // Maps the screen point into the palette picture's pixels: widget coordinates, minus where
        // cell 0 is drawn, plus where cell 0 lies in the picture. An index outside the grid then
        // yields null through the range check in child.
        const QPoint inPicture = widget()->mapFromGlobal(QPoint(x, y)) - m_keys->cellRect(0).topLeft()
                                 + m_keys->grid().cell(0).topLeft();
        return child(m_keys->grid().at(inPicture));
    }

private:
    QPointer<PaletteKeys> m_keys;
    mutable std::map<int, QAccessible::Id> m_ids;
};

// Checked in order: the slider, palette and canvas helpers win over the window mark and the
// activator. Anything else returns null, so Qt falls back to its own interfaces.
QAccessibleInterface* factory(const QString&, QObject* o)
{
    if (!o || !o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (auto* k = helper<SliderKeys>(w))
        return new SliderAccessible(w, k);
    if (auto* k = helper<PaletteKeys>(w))
        return new PaletteAccessible(w, k);
    if (helper<PenKeys>(w))
        return new QAccessibleWidget(w, QAccessible::Canvas);
    if (w->isWindow() && w->property(kWindowProperty).toBool())
        return new QAccessibleWidget(w, QAccessible::Window);
    // Real buttons with an Activator keep Qt's own button interface; only pictures acting as
    // buttons get the custom one.
    if (auto* a = helper<Activator>(w); a && !qobject_cast<QAbstractButton*>(w))
        return new PictureButtonAccessible(w, a);
    return nullptr;
}
} // namespace

void installFactory()
{
    // Installed once per process, by whichever entry point runs first.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(factory);
    installed = true;
}

} // namespace zorbel::access
