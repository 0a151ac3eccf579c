#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zorbel {

class RecoveryWriter;

// A copy of the child's drawing in the data folder, kept current while the program runs, so a
// crash, a kill, a power cut or a logout never loses it. The next start takes it back; only the
// End the child confirmed throws it away. It never asks or reports anything: the child did not
// ask for it, so a copy that cannot be written or read is passed over in silence.
class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    // The drawing as it is now, and the area of it that changed since it was last asked for.
    struct Drawing {
        QImage image;
        QRect changed;
    };
    // drawing is asked on the UI thread only, at each change, and handed to the writer thread,
    // which copies the changed area into a whole copy of its own and times the writes: a stroke
    // costs the UI thread a hand-over and nothing a second later.
    RecoveryCopy(QString path, std::function<Drawing()> drawing, QObject* parent = nullptr);
    ~RecoveryCopy() override;

    // The recovery copy's usual place: in the per-user data folder.
    static QString defaultPath();
    // The copy left by an earlier run, or a null image when there is none or it cannot be read.
    QImage stored() const;

    // The drawing changed: it is written within about a second, once for a burst of changes.
    void changed();
    // Writes what is not written yet, now, and returns when it is on the disk (the session ends).
    void flush();
    // The child ended the program: the copy goes, and nothing more is written.
    void discard();

    // Ends the program in an orderly way on SIGTERM, after flush; the options are not saved, as
    // with any end other than the End command.
    void flushOnTerminate();

private:
    QString m_path;
    std::function<Drawing()> m_drawing;
    std::unique_ptr<RecoveryWriter> m_writer;
    bool m_discarded = false;
};

} // namespace zorbel
