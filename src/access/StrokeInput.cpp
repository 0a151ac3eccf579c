/*
 * Hands the hooks one stroke at a time: begin presses, moveTo moves and end releases, with
 * m_drawing making moveTo and end do nothing outside a stroke. begin closes a stroke still open,
 * at m_last, before asking busy.
 */
#include "StrokeInput.h"
#include <QWidget>

namespace zorbel::access {

StrokeInput::StrokeInput(QWidget* target, StrokeHooks hooks) : QObject(target), m_hooks(std::move(hooks))
{
    target->installEventFilter(this);
}

bool StrokeInput::begin(QPoint at, bool erasing)
{
    end(); // the end of the stroke before never came
    if (m_hooks.busy())
        return false;
    m_drawing = true;
    m_erasing = erasing;
    m_last = at;
    // The eraser is switched on before the press and off only after the release.
    if (erasing)
        m_hooks.erase(true);
    m_hooks.press(at);
    return true;
}

void StrokeInput::moveTo(QPoint at)
{
    if (!m_drawing)
        return;
    m_last = at;
    m_hooks.move(at);
}

void StrokeInput::end(QPoint at)
{
    if (!m_drawing)
        return;
    m_drawing = false;
    m_hooks.release(at);
    if (m_erasing)
        m_hooks.erase(false);
    m_erasing = false;
}

} // namespace zorbel::access
