#pragma once
#include <QColor>
#include <QString>

// Words a screen reader speaks that the program's own text table has no entry for: the names of
// the windows and of the controls without a tooltip, and colour names. Seven languages, in the
// order of the language base (German, English, Swedish, Italian, Spanish, Norwegian, French).
namespace zorbel::access {

enum class Text {
    DrawWindow,
    PreviewWindow,
    ColorWindow,
    Canvas,
    PenWidth,
    Palette,
    Close,
    SavedPictures,
};

// The language in use, 0 to 6; an unknown base reads as English.
int language();
QString text(Text id, int language);
// A colour in words: a hue or grey, and light or dark where it is ("hellrot", "dark blue").
QString colourName(const QColor& c, int language);

} // namespace zorbel::access
