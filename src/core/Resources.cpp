/*
 * Maps resource ids to files in the Qt resource system and loads them: pictures through
 * bitmapPath, which searches the fixed table and then the numbered template range, raw data by id
 * and type, strings from a built-in table, and cursors. render keeps raster files at their own
 * pixels, scaled when a size is asked for, and draws SVG files into an image of the requested size
 * times the device pixel ratio. An id in no table throws VbError(vberr::ResourceNotFound), as does
 * a file the loaders cannot read.
 */
#include "Resources.h"
#include "core/failure/VbError.h"
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

namespace zorbel::res {

namespace {
struct Entry {
    int id;
    const char* path;
};

// Bitmaps: the window pictures are vector sources, the templates are generated at build time.
constexpr std::array kBitmaps{
    Entry{id::DrawBackground, ":/bmp/draw_bg.svg"},
    Entry{id::PlateGerman, ":/bmp/plate_de.svg"},
    Entry{id::PlateEnglish, ":/bmp/plate_en.svg"},
    Entry{id::FlagBase + 0, ":/bmp/flag_de.svg"},
    Entry{id::FlagBase + 1, ":/bmp/flag_en.svg"},
    Entry{id::FlagBase + 3, ":/bmp/flag_it.svg"},
    Entry{id::FlagBase + 4, ":/bmp/flag_es.svg"},
    Entry{id::FlagBase + 6, ":/bmp/flag_fr.svg"},
    Entry{id::InfoBackground, ":/bmp/info_bg.svg"},
    Entry{id::InfoSmall, ":/bmp/info_small.svg"},
    Entry{id::PreviewBackground, ":/bmp/preview_bg.svg"},
    Entry{id::ColorBackground, ":/bmp/color_bg.svg"},
    Entry{id::Palette, ":/bmp/palette.svg"},
    Entry{id::SliderThumb, ":/bmp/slider_thumb.svg"},
    Entry{id::SliderRail, ":/bmp/slider_rail.svg"},
};

struct CursorEntry {
    int id;
    const char* path;
    int hotX, hotY;
};
constexpr std::array kCursors{
    CursorEntry{id::CursorPencil, ":/bmp/cursor_pencil.svg", 0, 0},
    CursorEntry{id::CursorPicker, ":/bmp/cursor_picker.svg", 0, 0},
};

constexpr std::array kData{
    Entry{id::TextTable, ":/custom/1000.lng"},
    Entry{101, ":/wav/101.wav"},
    Entry{102, ":/wav/102.wav"},
    Entry{103, ":/wav/103.wav"},
    Entry{104, ":/wav/104.wav"},
    Entry{105, ":/wav/105.wav"},
    Entry{106, ":/wav/106.wav"},
    Entry{107, ":/wav/107.wav"},
};
// Index 0 is for entries whose path lies under :/custom/, index 1 for all others; LoadResData
// picks by that path prefix.
constexpr const char* kDataType[] = {"CUSTOM", "WAV"};

struct StringEntry {
    int id;
    const char* text;
};
constexpr std::array kStrings{
    StringEntry{id::TemplateCount, ZORBEL_TEMPLATE_COUNT},
    StringEntry{id::Volume, "III"},
};

QString bitmapPath(int id)
{
    for (const auto& e : kBitmaps)
        if (e.id == id)
            return QString::fromLatin1(e.path);
    // The count is a string macro; toInt gives 0 when it is no number, which leaves the range
    // empty. With a count of 12, ids TemplateBase+1 to TemplateBase+12 are templates, and
    // TemplateBase itself is not.
    const int count = QByteArray(ZORBEL_TEMPLATE_COUNT).toInt();
    if (id > id::TemplateBase && id <= id::TemplateBase + count)
        return QStringLiteral(":/bmp/templates/%1.png").arg(id);
    throw VbError(vberr::ResourceNotFound);
}

QImage render(const QString& path, QSize size, qreal dpr)
{
    if (!path.endsWith(QLatin1String(".svg"))) {
        QImage img(path);
        if (img.isNull())
            throw VbError(vberr::ResourceNotFound);
        // Raster pictures ignore dpr; a requested size stretches them without keeping the aspect
        // ratio.
        return size.isEmpty() || img.size() == size ? img : img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QSvgRenderer svg(path);
    if (!svg.isValid())
        throw VbError(vberr::ResourceNotFound);
    if (size.isEmpty())
        size = svg.defaultSize();
    // A 32x32 request at ratio 2 gives 64x64 pixels, and the ratio set below makes it paint as
    // 32x32.
    QImage img((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the SVG draws over it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    svg.render(&p);
    p.end();
    img.setDevicePixelRatio(dpr);
    return img;
}
} // namespace

QByteArray LoadResData(int resId, const QString& type)
{
    for (const auto& e : kData) {
        const bool custom = QByteArray(e.path).startsWith(":/custom/");
        // The type compares case-insensitively, so "wav" matches as well as "WAV"; an id with the
        // other type is skipped.
        if (e.id != resId || type.compare(QLatin1String(kDataType[custom ? 0 : 1]), Qt::CaseInsensitive) != 0)
            continue;
        QFile f(QString::fromLatin1(e.path));
        // Leaving the loop ends in the throw below, just like an id that is not found.
        if (!f.open(QIODevice::ReadOnly))
            break;
        return f.readAll();
    }
    throw VbError(vberr::ResourceNotFound);
}

QString LoadResString(int resId)
{
    for (const auto& e : kStrings)
        if (e.id == resId)
            return QString::fromLatin1(e.text);
    throw VbError(vberr::ResourceNotFound);
}

// Natural size at ratio 1: an SVG at its default size, a raster file as stored.
QImage LoadResPicture(int resId) { return render(bitmapPath(resId), {}, 1.0); }

QImage LoadResPicture(int resId, QSize size, qreal devicePixelRatio)
{
    return render(bitmapPath(resId), size, devicePixelRatio);
}

QString picturePath(int resId) { return bitmapPath(resId); }

QString largePicturePath(int resId)
{
    const QString path = bitmapPath(resId);
    if (path.endsWith(QLatin1String(".svg")))
        return {};
    // Qt's naming for the picture of a screen with twice the pixel density.
    const QString large = path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x.png");
    return QFile::exists(large) ? large : QString();
}

QSize pictureSize(int resId)
{
    const QString path = bitmapPath(resId);
    if (path.endsWith(QLatin1String(".svg")))
        return QSvgRenderer(path).defaultSize();
    return QImage(path).size();
}

// bitmapPath throws for an unknown id before the renderer is checked.
VectorPicture::VectorPicture(int resId) : m_svg(std::make_unique<QSvgRenderer>(bitmapPath(resId)))
{
    if (!m_svg->isValid())
        throw VbError(vberr::ResourceNotFound);
}

VectorPicture::~VectorPicture() = default;

// The renderer scales the drawing to bounds while painting, so it stays sharp at any size.
void VectorPicture::draw(QPainter& p, const QRectF& bounds) const { m_svg->render(&p, bounds); }

QCursor LoadResCursor(int resId)
{
    for (const auto& e : kCursors) {
        if (e.id != resId)
            continue;
        // Drawn at the screen's pixel ratio so the pointer stays sharp on dense screens.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the cursor is drawn at ratio 1.
        const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
        const QImage img = render(QString::fromLatin1(e.path), QSize(32, 32), dpr);
        return QCursor(QPixmap::fromImage(img), e.hotX, e.hotY);
    }
    throw VbError(vberr::ResourceNotFound);
}

} // namespace zorbel::res
