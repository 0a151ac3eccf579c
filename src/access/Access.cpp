/*
 * Attaches keyboard and screen-reader helpers to the program's controls. The entry points that
 * create a helper install the accessibility factory first, so that when Qt asks for a control's
 * interface the factory finds the helper as a direct child. window() also registers the window
 * with KeyboardFocus as a stop for F6.
 */
#include "Access.h"
#include "Controls.h"
#include "KeyboardFocus.h"
#include "PaletteKeys.h"
#include "PenKeys.h"
#include <QAbstractButton>
#include <QWidget>

namespace zorbel::access {

void window(QWidget* w, Text name)
{
    installFactory();
    w->setProperty(kWindowProperty, true);
    keepNamed(w, name);
    KeyboardFocus::instance().addWindow(w);
}

void button(QAbstractButton* b, int16_t englishTipId)
{
    installFactory();
    // An Activator already attached is reused, so a second call only changes the fallback and does
    // not stack a second key filter.
    auto* a = b->findChild<Activator*>(QString(), Qt::FindDirectChildrenOnly);
    if (!a)
        a = new Activator(b, [b] { b->click(); });
    a->setFallback(englishTipId);
}

void button(QAbstractButton* b, Text name)
{
    // The call above has just found or created the Activator, so this lookup cannot come back
    // empty.
    button(b);
    b->findChild<Activator*>(QString(), Qt::FindDirectChildrenOnly)->setText(name);
}

void pictureButton(QWidget* w, std::function<void()> press)
{
    installFactory();
    new Activator(w, std::move(press));
}

void named(QWidget* w, Text name) { keepNamed(w, name); }

void slider(QWidget* w, SliderModel model)
{
    installFactory();
    new SliderKeys(w, std::move(model));
    keepNamed(w, Text::PenWidth);
}

void palette(QWidget* w, const QImage& picture, QPoint offset, std::function<void(QPoint)> pick)
{
    installFactory();
    new PaletteKeys(w, picture, offset, std::move(pick));
    keepNamed(w, Text::Palette);
}

void canvas(QWidget* w, PenCalls calls)
{
    installFactory();
    new PenKeys(w, std::move(calls));
    keepNamed(w, Text::Canvas);
}

void order(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    for (QWidget* w : widgets) {
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
}

} // namespace zorbel::access
