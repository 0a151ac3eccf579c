// The recovery copy against the canvas it copies: whatever the child does, the copy on the disk
// is the drawing, pixel for pixel, though only the changed pieces are handed to the writer.
#include "TestSupport.h"
#include "draw/Canvas.h"
#include "recovery/RecoveryCopy.h"
#include <QTemporaryDir>

using namespace zorbel;

namespace {
void stroke(Canvas& c, QPoint from, QPoint to)
{
    c.takeUndoCopy();
    c.dot(from);
    for (int i = 1; i <= 8; ++i)
        c.lineTo(from + (to - from) * i / 8);
}
} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void copyFollowsEveryChange()
    {
        QTemporaryDir dir;
        Canvas canvas;
        canvas.resize({320, 240});
        RecoveryCopy copy(dir.filePath(QStringLiteral("recovery.bmp")),
                          [&] { return RecoveryCopy::Drawing{canvas.image(), canvas.takeChangedArea()}; });
        auto matches = [&](const char* after) {
            copy.changed();
            copy.flush();
            const QImage stored = copy.stored().convertToFormat(QImage::Format_RGB32);
            if (stored != canvas.image().convertToFormat(QImage::Format_RGB32))
                qWarning("the copy differs from the drawing after %s", after);
            return stored == canvas.image().convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(matches("the start"));
        canvas.setPenColor(Qt::red);
        stroke(canvas, {10, 10}, {200, 40});
        QVERIFY(matches("a stroke"));
        canvas.setPenWidth(12);
        stroke(canvas, {300, 230}, {150, 120});
        stroke(canvas, {5, 200}, {40, 230}); // two strokes, one write
        QVERIFY(matches("two strokes"));
        canvas.restoreUndoCopy();
        QVERIFY(matches("an undo"));
        canvas.resize({400, 300});
        canvas.resize({360, 280});
        canvas.endResizing();
        stroke(canvas, {350, 270}, {0, 0});
        QVERIFY(matches("a resize and a stroke"));
        canvas.clear();
        QVERIFY(matches("Delete"));
        QImage picture(50, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        canvas.paintPicture(picture);
        QVERIFY(matches("an opened picture"));

        // The writer shares the drawing it is handed: strokes drawn after the hand-over are not
        // in the copy, whether the writer took its piece before them or after.
        const QImage handed = canvas.image().convertToFormat(QImage::Format_RGB32);
        copy.changed();
        stroke(canvas, {0, 0}, {350, 270});
        copy.flush();
        QCOMPARE(copy.stored().convertToFormat(QImage::Format_RGB32), handed);

        // Off the UI thread, about a second after the change.
        stroke(canvas, {20, 260}, {300, 20});
        copy.changed();
        QTRY_COMPARE_WITH_TIMEOUT(copy.stored().convertToFormat(QImage::Format_RGB32),
                                  canvas.image().convertToFormat(QImage::Format_RGB32), 10000);
    }
};

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
