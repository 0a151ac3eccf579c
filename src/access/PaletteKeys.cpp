/*
 * Finds the swatches of a palette picture and lets the keyboard move among them and pick them.
 * SwatchGrid scans one row and one column of the picture, at the first diagonal pixel that differs
 * from the top left pixel, and takes the runs of other pixels there as the column and row bounds;
 * a cell is where one column run crosses one row run. PaletteKeys filters key presses on its
 * widget: the arrows move m_current, KeyboardFocus is asked to move the ring onto that cell, and a
 * pick hands the cell's centre to the pick callback.
 */
#include "PaletteKeys.h"
#include "KeyboardFocus.h"
#include <QAccessible>
#include <QKeyEvent>
#include <QWidget>

namespace zorbel::access {

namespace {
// Runs of pixels other than gap along a line of the picture.
std::vector<std::pair<int, int>> runs(const QImage& img, QRgb gap, bool across, int at)
{
    std::vector<std::pair<int, int>> found;
    const int n = across ? img.width() : img.height();
    int start = -1;
    // i runs up to n itself, where swatch is false, so a run touching the far edge is still
    // closed; with width 6 and gap pixels at 0 and 3 the runs are (1,2) and (4,5).
    for (int i = 0; i <= n; ++i) {
        const bool swatch = i < n && (across ? img.pixel(i, at) : img.pixel(at, i)) != gap;
        if (swatch && start < 0)
            start = i;
        else if (!swatch && start >= 0) {
            found.emplace_back(start, i - 1);
            start = -1;
        }
    }
    return found;
}
} // namespace

SwatchGrid::SwatchGrid(const QImage& picture) : m_picture(picture.convertToFormat(QImage::Format_RGB32))
{
    if (m_picture.isNull())
        return;
    const QRgb gap = m_picture.pixel(0, 0);
    int d = 0; // the first swatch pixel on the diagonal lies in the first row and column
    // With a border 3 pixels wide, d ends at 3, and both scans go along row 3 and column 3.
    while (d < std::min(m_picture.width(), m_picture.height()) && m_picture.pixel(d, d) == gap)
        ++d;
    // A diagonal of gap pixels only leaves both run lists empty: count() is 0, cell() gives an
    // empty rectangle and at() gives -1.
    if (d == std::min(m_picture.width(), m_picture.height()))
        return;
    m_columns = runs(m_picture, gap, true, d);
    m_rows = runs(m_picture, gap, false, d);
}

QRect SwatchGrid::cell(int i) const
{
    if (i < 0 || i >= count())
        return {};
    // With 4 columns, i = 6 takes column 2 of row 1; the range check above keeps columns() above 0
    // here.
    const auto& [left, right] = m_columns[size_t(i % columns())];
    const auto& [top, bottom] = m_rows[size_t(i / columns())];
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int SwatchGrid::at(QPoint p) const
{
    // A plain search over every cell; the first cell holding the point wins.
    for (int i = 0; i < count(); ++i)
        if (cell(i).contains(p))
            return i;
    return -1;
}

PaletteKeys::PaletteKeys(QWidget* w, const QImage& picture, QPoint offset, std::function<void(QPoint)> pick)
    : QObject(w), m_widget(w), m_grid(picture), m_offset(offset), m_pick(std::move(pick))
{
    // Tab reaches the widget; a click does not give it focus.
    w->setFocusPolicy(Qt::TabFocus);
    w->installEventFilter(this);
    // The area is worked out again on each call from m_current, so refresh() after a move puts the
    // ring on the new swatch.
    KeyboardFocus::instance().setRingArea(w, [this] { return cellRect(m_current); });
}

void PaletteKeys::setCurrent(int i)
{
    // Out of range or unchanged: no ring refresh and no accessibility event.
    if (i < 0 || i >= m_grid.count() || i == m_current)
        return;
    m_current = i;
    KeyboardFocus::instance().refresh();
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* palette = QAccessible::queryAccessibleInterface(m_widget)) {
            // Screen readers are told that child i of the palette's accessible interface now has
            // the focus.
            QAccessibleEvent focus(palette->child(i), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

void PaletteKeys::pick(int i)
{
    if (i >= 0 && i < m_grid.count())
        m_pick(m_grid.cell(i).center());
}

bool PaletteKeys::eventFilter(QObject*, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // max(cols, 1) keeps an empty grid from dividing by zero.
    const int cols = m_grid.columns(), col = m_current % std::max(cols, 1), row = m_current / std::max(cols, 1);
    switch (k->key()) {
    case Qt::Key_Left:
        if (col > 0)
            setCurrent(m_current - 1);
        break;
    case Qt::Key_Right:
        // Right stops at the row's last swatch rather than going on to the next row; Left
        // likewise.
        if (col + 1 < cols)
            setCurrent(m_current + 1);
        break;
    case Qt::Key_Up:
        if (row > 0)
            setCurrent(m_current - cols);
        break;
    case Qt::Key_Down:
        if (row + 1 < m_grid.rows())
            setCurrent(m_current + cols);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Holding a key picks once, not once per repeat.
        if (!k->isAutoRepeat())
            pick(m_current);
        break;
    default:
        // Other keys go on to the widget unhandled.
        return false;
    }
    return true;
}

} // namespace zorbel::access
