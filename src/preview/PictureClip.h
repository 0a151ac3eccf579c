#pragma once
#include <QImage>
#include <QString>

namespace zorbel {

// Holds one picture and hands out its equal horizontal bands: a template is six stacked steps.
class PictureClip {
public:
    static constexpr int kRows = 6;

    void setPicture(const QImage& picture)
    {
        m_picture = picture;
        m_file.clear();
        m_large.clear();
        m_size = picture.size();
    }
    // A picture file, read band by band when a band is asked for: only the step on show is ever
    // held decoded, a sixth of the picture. Error 481 when the file holds no picture.
    // largePath, when given, is the same picture drawn larger, for targets of more pixels.
    void setPictureFile(const QString& path, const QString& largePath = {});

    // Band k from the top (k = 0 .. 5). Without a picture, or for another k, error 380.
    // target is the size in device pixels the band will fill: when a band of the picture
    // would have to be stretched up to it, the band comes from the large picture.
    QImage cell(int k, QSize target = {}) const;

private:
    QImage m_picture;
    QString m_file;
    QSize m_size;
    QString m_large;
    QSize m_largeSize;
};

} // namespace zorbel
