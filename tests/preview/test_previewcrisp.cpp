// The built-in templates in the preview box at the screen's pixel density. CTest runs this at a
// pixel ratio of 1 and again with QT_SCALE_FACTOR=2.
#include "PreviewFixture.h"
#include "preview/PreviewLayout.h"

using namespace zorbel;

namespace {
// Step 2 of template 1 from a picture file, fitted as the box fits it.
QImage step2(const QString& path, QSize size)
{
    const QImage all(path);
    QImage fitted(size, QImage::Format_RGB32);
    QPainter p(&fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fitted.rect(), all.copy(0, all.height() / 6, all.width(), all.height() / 6));
    return fitted;
}

// The mean difference of grey where either picture is drawn on: the white around the animal
// would hide a blur of its lines.
double distance(const QImage& a, const QImage& b)
{
    double sum = 0;
    int drawn = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (const int p = qGray(a.pixel(x, y)), q = qGray(b.pixel(x, y)); qMin(p, q) < 250 && ++drawn)
                sum += qAbs(p - q);
    return drawn ? sum / drawn : 0;
}
} // namespace

class TestPreviewCrisp : public QObject {
    Q_OBJECT
private slots:
    void aStepIsDrawnFromThePictureOfTheScreensDensity()
    {
        test::PreviewFixture f([] { Allgemein::Gitter = 0; }, {1024, 748}, true); // no grid over the step
        f.click(2);
        PreviewBox* box = f.w->preview();
        const qreal dpr = box->devicePixelRatioF();
        const int border = int(PreviewLayout::kPreviewBorder * dpr);
        const QImage shown = box->grab().toImage().copy(QRect(QPoint(border, border), box->innerSize() * dpr));
        const double fromNormal = distance(shown, step2(res::picturePath(101), shown.size()));
        if (dpr == 1.0) {
            QVERIFY2(fromNormal < 0.5, qPrintable(QString::number(fromNormal))); // as it always was
        } else {
            QVERIFY(distance(shown, step2(res::largePicturePath(101), shown.size())) < 0.5);
            QVERIFY2(fromNormal > 4, qPrintable(QString::number(fromNormal))); // finer than a stretched one
        }
    }
};

ZORBEL_TEST_MAIN(TestPreviewCrisp)
#include "test_previewcrisp.moc"
