#include "PictureClip.h"
#include "core/failure/VbError.h"
#include <QImageReader>

namespace zorbel {

namespace {
// Each band gets the same height; rows left over by an uneven height stay below the last band.
QRect band(QSize size, int k)
{
    const int h = size.height() / PictureClip::kRows;
    return QRect(0, k * h, size.width(), h);
}
} // namespace

void PictureClip::setPictureFile(const QString& path, const QString& largePath)
{
    const QSize size = QImageReader(path).size();
    if (size.isEmpty())
        throw VbError(vberr::InvalidPicture);
    m_picture = QImage();
    m_file = path;
    m_size = size;
    // A large picture that cannot be read is no loss: the normal one is stretched as before.
    m_largeSize = largePath.isEmpty() ? QSize() : QImageReader(largePath).size();
    m_large = m_largeSize.isEmpty() ? QString() : largePath;
}

QImage PictureClip::cell(int k, QSize target) const
{
    if (m_size.isEmpty() || k < 0 || k >= kRows)
        throw VbError(vberr::InvalidPropertyValue);
    if (m_file.isEmpty())
        return m_picture.copy(band(m_size, k));
    const QRect normal = band(m_size, k);
    const bool large = !m_large.isEmpty() && (target.width() > normal.width() || target.height() > normal.height());
    QImageReader reader(large ? m_large : m_file);
    reader.setClipRect(large ? band(m_largeSize, k) : normal);
    QImage img = reader.read();
    if (img.isNull())
        throw VbError(vberr::InvalidPicture);
    return img;
}

} // namespace zorbel
