#pragma once
#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace zorbel::access {

// The swatches of a palette picture: flat rectangles between gaps of the colour of its top left
// pixel, found in the picture itself.
class SwatchGrid {
public:
    explicit SwatchGrid(const QImage& picture);
    int columns() const { return int(m_columns.size()); }
    int rows() const { return int(m_rows.size()); }
    int count() const { return columns() * rows(); }
    // Swatch i counts row by row, from the top left.
    QRect cell(int i) const;
    QColor colour(int i) const { return m_picture.pixelColor(cell(i).center()); }
    int at(QPoint p) const; // -1 off every swatch

private:
    QImage m_picture;
    std::vector<std::pair<int, int>> m_columns, m_rows; // first, last pixel
};

// The keyboard on the palette: the arrows move a highlighted swatch, Space and Enter pick it.
class PaletteKeys : public QObject {
    Q_OBJECT
public:
    PaletteKeys(QWidget* w, const QImage& picture, QPoint offset, std::function<void(QPoint)> pick);
    const SwatchGrid& grid() const { return m_grid; }
    int current() const { return m_current; }
    void setCurrent(int i);
    // Picks swatch i as a press at its centre does.
    void pick(int i);
    // The swatch in the control's coordinates.
    QRect cellRect(int i) const { return m_grid.cell(i).translated(m_offset); }
    QWidget* widget() const { return m_widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_widget;
    SwatchGrid m_grid;
    QPoint m_offset;
    std::function<void(QPoint)> m_pick;
    int m_current = 0;
};

} // namespace zorbel::access
