#pragma once
#include "AccessTexts.h"
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// Keyboard use and screen-reader names for the program's windows. The windows announce their
// controls here once, as they create them, and hand over the entry points a click or a mouse
// press already runs; nothing here runs a command of its own.
namespace zorbel::access {

// A main window: named in the language in use, and one stop of F6.
void window(QWidget* w, Text name);
// A picture button: Tab reaches it while it is enabled, Space and Enter click it. Its name is
// its tooltip, or where that is empty the English text englishTipId (0: none). Called again, it
// only sets the fallback.
void button(QAbstractButton* b, int16_t englishTipId = 0);
// A button without a tooltip, named by one of our texts.
void button(QAbstractButton* b, Text name);
// A picture that acts as a button (a language flag): Space and Enter run press; named by its tooltip.
void pictureButton(QWidget* w, std::function<void()> press);
// Any other control, named by one of our texts.
void named(QWidget* w, Text name);

struct SliderModel {
    std::function<int()> value, minimum, maximum;
    std::function<void(int)> setValue; // as a drag that lands on the value sets it
    std::function<bool()> dragging = [] { return false; };
    int smallChange = 1, largeChange = 5;
};
void slider(QWidget* w, SliderModel model);

// The palette picture, drawn in w at offset: the arrows move a highlight from swatch to swatch;
// Space and Enter pick it through pick, with the point in the picture's pixels.
void palette(QWidget* w, const QImage& picture, QPoint offset, std::function<void(QPoint)> pick);

// The drawing canvas: a cross the arrows move, Space held down is the pen down.
struct PenCalls {
    std::function<void(QPoint)> press, move, release;
};
void canvas(QWidget* w, PenCalls calls);

// Tab walks these in this order.
void order(std::initializer_list<QWidget*> widgets);

} // namespace zorbel::access
