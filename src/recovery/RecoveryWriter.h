#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zorbel {

// The thread that keeps a whole copy of the drawing and writes it, about a second after the first
// change of a burst. The UI thread hands over the drawing itself, shared and not copied, with the
// area that changed: taking it costs a lock and one wake-up. The writer copies that area out at
// once and lets go of the drawing, so the canvas, drawing on, seldom finds it shared; if it does,
// the canvas draws into a copy of its own and the writer still sees the drawing as handed over.
class RecoveryWriter : public QThread {
public:
    explicit RecoveryWriter(QString path);
    ~RecoveryWriter() override; // what is not written yet is let go

    // UI thread: the drawing changed in area; an empty area still writes the copy again, and a
    // null drawing (no drawing window) is passed over.
    void take(const QImage& drawing, const QRect& area);
    // UI thread: writes what is not written yet, and returns when it is on the disk.
    void flush();
    // UI thread: nothing more is written, and no write is under way when it returns.
    void drop();

protected:
    void run() override;

private:
    using Clock = std::chrono::steady_clock;
    // Writer thread: the handed-over drawing's area into the whole copy.
    void paste(const QImage& drawing, const QRect& area);
    void write();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake; // the writer: something to do
    std::condition_variable m_done; // the UI thread: a flush or a write ended
    // Under m_mutex.
    QImage m_handed; // null when the writer has taken it
    QRect m_area;
    bool m_pending = false; // a change not written yet
    Clock::time_point m_due;
    unsigned long long m_flushAsked = 0, m_flushDone = 0;
    bool m_writing = false, m_dropped = false, m_stop = false;
    // The writer thread's own.
    QImage m_whole;
};

} // namespace zorbel
