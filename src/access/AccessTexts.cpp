/*
 * Holds word tables in seven languages and turns a Text id or a colour into a string in the chosen
 * language. colourName sorts a colour into a hue or a grey by its HSL values, then adds a light or
 * dark form based on its lightness. The row is picked by hue and the column by language.
 */
#include "AccessTexts.h"
#include "core/Allgemein.h"
#include <array>

namespace zorbel::access {

namespace {
using Row = std::array<const char*, 7>;

// One row per Text, in its order.
constexpr Row kTexts[] = {
    {"Zeichenfenster", "Drawing window", "Ritfönster", "Finestra di disegno", "Ventana de dibujo", "Tegnevindu",
     "Fenêtre de dessin"},
    {"Vorlagenfenster", "Template window", "Mallfönster", "Finestra del modello", "Ventana de la plantilla", "Malvindu",
     "Fenêtre du modèle"},
    {"Stiftfenster", "Pen window", "Pennfönster", "Finestra della matita", "Ventana del lápiz", "Pennevindu",
     "Fenêtre du crayon"},
    {"Zeichnung", "Drawing", "Teckning", "Disegno", "Dibujo", "Tegning", "Dessin"},
    {"Stiftbreite", "Pen width", "Pennbredd", "Spessore della matita", "Grosor del lápiz", "Pennebredde",
     "Épaisseur du crayon"},
    {"Farben", "Colours", "Färger", "Colori", "Colores", "Farger", "Couleurs"},
    {"Schließen", "Close", "Stäng", "Chiudi", "Cerrar", "Lukk", "Fermer"},
    {"Gespeicherte Bilder", "Saved pictures", "Sparade bilder", "Immagini salvate", "Imágenes guardadas",
     "Lagrede bilder", "Images enregistrées"},
};

enum Hue { Red, Orange, Yellow, Green, Turquoise, Blue, Violet, Pink, Brown, Grey, White, Black, HueCount };
constexpr std::array<Row, HueCount> kHues{{
    {"rot", "red", "röd", "rosso", "rojo", "rød", "rouge"},
    {"orange", "orange", "orange", "arancione", "naranja", "oransje", "orange"},
    {"gelb", "yellow", "gul", "giallo", "amarillo", "gul", "jaune"},
    {"grün", "green", "grön", "verde", "verde", "grønn", "vert"},
    {"türkis", "turquoise", "turkos", "turchese", "turquesa", "turkis", "turquoise"},
    {"blau", "blue", "blå", "blu", "azul", "blå", "bleu"},
    {"violett", "violet", "lila", "viola", "violeta", "fiolett", "violet"},
    {"rosa", "pink", "rosa", "rosa", "rosa", "rosa", "rose"},
    {"braun", "brown", "brun", "marrone", "marrón", "brun", "marron"},
    {"grau", "grey", "grå", "grigio", "gris", "grå", "gris"},
    {"weiß", "white", "vit", "bianco", "blanco", "hvit", "blanc"},
    {"schwarz", "black", "svart", "nero", "negro", "svart", "noir"},
}};
// %1 is the hue: German, Swedish and Norwegian join the words, the others put them apart.
constexpr Row kLight{"hell%1", "light %1", "ljus%1", "%1 chiaro", "%1 claro", "lyse%1", "%1 clair"};
constexpr Row kDark{"dunkel%1", "dark %1", "mörk%1", "%1 scuro", "%1 oscuro", "mørke%1", "%1 foncé"};

// Any index outside 0 to 6 falls back to column 1, the English one.
int valid(int language) { return language >= 0 && language < 7 ? language : 1; }

Hue hueOf(const QColor& c)
{
    const double l = c.lightnessF();
    // Colours near grey, and achromatic ones (where hslHue returns -1), are split by lightness
    // alone into white, black or grey.
    if (c.hslSaturationF() < 0.12 || c.hslHue() < 0)
        return l > 0.95 ? White : l < 0.06 ? Black : Grey;
    const int h = c.hslHue();
    // Dark reds and oranges read as brown. Hue 30 at lightness 0.3 is Brown, while the same hue at
    // 0.5 goes on to the table and becomes Orange.
    if (h >= 10 && h < 50 && l < 0.45)
        return Brown;
    // Exclusive upper bounds, checked in order. Hue 100 passes 15, 40 and 70 and lands on Green.
    constexpr std::pair<int, Hue> bounds[] = {{15, Red},    {40, Orange}, {70, Yellow}, {160, Green},
                                              {200, Turquoise}, {255, Blue}, {290, Violet}, {345, Pink}};
    for (const auto& [upTo, hue] : bounds)
        if (h < upTo)
            return hue;
    // Hues from 345 to 359 pass every bound and close the circle as red.
    return Red;
}
} // namespace

// Sprache holds the language in its thousands, so 2000 or 2999 both give 2.
int language() { return valid(Allgemein::Sprache / 1000); }

QString text(Text id, int language) { return QString::fromUtf8(kTexts[int(id)][size_t(valid(language))]); }

QString colourName(const QColor& c, int language)
{
    const size_t lang = size_t(valid(language));
    const Hue hue = hueOf(c);
    const QString word = QString::fromUtf8(kHues[hue][lang]);
    // White and black are already the ends of lightness, so they take no light or dark form.
    if (hue == White || hue == Black)
        return word;
    const double l = c.lightnessF();
    // Grey and brown use their own thresholds. A grey at lightness 0.69 stays plain, while a blue
    // at 0.69 becomes "light blue"; brown turns dark only below 0.25.
    const double light = hue == Grey ? 0.7 : 0.68, dark = hue == Brown ? 0.25 : 0.38;
    if (l > light)
        return QString::fromUtf8(kLight[lang]).arg(word);
    if (l < dark)
        return QString::fromUtf8(kDark[lang]).arg(word);
    return word;
}

} // namespace zorbel::access
