/*
 * A thread that holds a whole copy of the drawing, pastes each handed-over changed area into it,
 * and writes it to a file about a second after the first change of a burst. take, flush and drop
 * run on callers' threads and share the handed image, area, flags and flush counters with run
 * under m_mutex. run sleeps on m_wake, and signals m_done after each pass. Each flush takes a
 * ticket number and waits until m_flushDone reaches it.
 */
#include "RecoveryWriter.h"
#include "core/PictureWriter.h"
#include "core/SafeFile.h"
#include <QFileInfo>
#include <cstring>
#include <utility>

namespace zorbel {

using namespace std::chrono_literals;

RecoveryWriter::RecoveryWriter(QString path) : m_path(std::move(path))
{
    setObjectName(QStringLiteral("recovery"));
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(m_mutex);
        // A pending write is not made on stop; the thread ends before the members go.
        m_stop = true;
    }
    m_wake.notify_one();
    wait();
}

void RecoveryWriter::take(const QImage& drawing, const QRect& area)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_dropped || drawing.isNull())
            return;
        m_handed = drawing;
        // Takes that arrive before the thread wakes merge: areas (0,0,10,10) and (50,50,5,5)
        // become (0,0,55,55), pasted from the latest image.
        m_area |= area;
    }
    m_wake.notify_one();
}

void RecoveryWriter::flush()
{
    if (!isRunning())
        return;
    std::unique_lock lock(m_mutex);
    const unsigned long long asked = ++m_flushAsked;
    m_wake.notify_one();
    // A dropped writer never writes again, so a flush waiting on it must also return.
    m_done.wait(lock, [&] { return m_flushDone >= asked || m_dropped; });
}

void RecoveryWriter::drop()
{
    std::unique_lock lock(m_mutex);
    m_dropped = true;
    m_pending = false;
    m_handed = QImage();
    m_done.wait(lock, [this] { return !m_writing; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto ready = [this] { return m_stop || !m_handed.isNull() || m_flushAsked != m_flushDone; };
        // With a write pending, the thread also wakes at m_due with no new work so that it can
        // write.
        if (m_pending)
            m_wake.wait_until(lock, m_due, ready);
        else
            m_wake.wait(lock, ready);
        if (m_stop)
            return;
        if (!m_handed.isNull()) {
            QImage drawing = std::exchange(m_handed, QImage());
            const QRect area = std::exchange(m_area, QRect());
            // Only the first change of a burst sets the due time: changes at 0.0 s, 0.5 s and 0.9
            // s are written together at 1.0 s.
            if (!m_pending)
                m_due = Clock::now() + 1s;
            m_pending = true;
            lock.unlock();
            paste(drawing, area);
            drawing = QImage(); // before the lock, so the canvas has its memory to itself sooner
            lock.lock();
            continue; // a flush waits until everything handed over before it is pasted
        }
        // Read before writing, so a flush asked during the write is not counted as done by it.
        const unsigned long long flushAsked = m_flushAsked;
        if (m_pending && (flushAsked != m_flushDone || Clock::now() >= m_due)) {
            m_pending = false;
            if (!m_dropped) {
                m_writing = true;
                lock.unlock();
                write();
                lock.lock();
                m_writing = false;
            }
        }
        // This also runs when nothing was pending, so a flush with nothing to write returns.
        m_flushDone = flushAsked;
        m_done.notify_all();
    }
}

void RecoveryWriter::paste(const QImage& drawing, const QRect& area)
{
    // A drawing of another shape (the first, or after a resize) is taken whole.
    if (m_whole.size() != drawing.size() || m_whole.format() != drawing.format() || drawing.depth() % 8 != 0) {
        // A depth below one byte per pixel cannot be copied by the byte arithmetic below, so such
        // drawings are always copied whole.
        m_whole = drawing.copy();
        return;
    }
    const QRect piece = area & drawing.rect();
    // For a 32-bit image this is 4, so each row copies width×4 bytes starting at left×4.
    const size_t pixel = size_t(drawing.depth() / 8);
    for (int y = piece.top(); y <= piece.bottom(); ++y)
        std::memcpy(m_whole.scanLine(y) + piece.left() * pixel, drawing.constScanLine(y) + piece.left() * pixel,
                    piece.width() * pixel);
}

void RecoveryWriter::write()
{
    if (m_whole.isNull())
        return;
    try {
        files::ensureOwnFolder(QFileInfo(m_path).path());
        writePicture(m_whole, m_path);
    } catch (...) {
        // A full or read-only data folder: the drawing goes on, the copy is left as it was.
    }
}

} // namespace zorbel
