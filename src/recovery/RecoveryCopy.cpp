#include "RecoveryCopy.h"
#include "core/AppInfo.h"
#include "core/PictureFile.h"
#include "core/PictureWriter.h"
#include "core/SafeFile.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel {

namespace {
// Written a byte on SIGTERM; the handler may do nothing more than that.
int g_termPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termPipe[1], &byte, 1);
}

// A piece of a drawing copied into the whole, both of the same 32-bit format.
void copyInto(const QImage& piece, QImage& whole, QPoint at)
{
    const size_t bytes = size_t(piece.width()) * 4;
    for (int y = 0; y < piece.height(); ++y)
        std::memcpy(whole.scanLine(at.y() + y) + size_t(at.x()) * 4, piece.constScanLine(y), bytes);
}

void write(const QImage& drawing, const QString& path)
{
    try {
        files::ensureOwnFolder(QFileInfo(path).path());
        writePicture(drawing, path);
    } catch (...) {
        // A full or read-only data folder: the drawing goes on, the copy is left as it was.
    }
}
} // namespace

// Lives on the writer thread: the whole drawing, as the pieces handed over make it, written about a
// second after the first piece of a burst.
class RecoveryWriter : public QObject {
public:
    explicit RecoveryWriter(QString path) : m_path(std::move(path)), m_timer(this)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(1000);
        connect(&m_timer, &QTimer::timeout, this, [this] { writeNow(); });
    }

    // A null piece: nothing changed since the last one, and the copy is written again as it was.
    void take(const QImage& piece, QPoint at, QSize size)
    {
        if (!piece.isNull() && (m_whole.size() != size || m_whole.format() != piece.format()))
            m_whole = piece; // a piece of another shape is always the whole drawing
        else if (!piece.isNull())
            copyInto(piece, m_whole, at);
        m_pending = true;
        if (!m_timer.isActive())
            m_timer.start();
    }
    void writeNow()
    {
        m_timer.stop();
        if (m_pending && !m_whole.isNull())
            write(m_whole, m_path);
        m_pending = false;
    }
    void drop()
    {
        m_timer.stop();
        m_pending = false;
    }

private:
    const QString m_path;
    QTimer m_timer;
    QImage m_whole;
    bool m_pending = false;
};

RecoveryCopy::RecoveryCopy(QString path, std::function<Drawing()> drawing, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_drawing(std::move(drawing))
{
    m_writer = new RecoveryWriter(m_path);
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { flush(); });
}

RecoveryCopy::~RecoveryCopy()
{
    m_thread.quit();
    m_thread.wait();
}

QString RecoveryCopy::defaultPath() { return app::programFolder() + QStringLiteral("recovery.bmp"); }

QImage RecoveryCopy::stored() const
{
    const QFileInfo file(m_path);
    // Only a plain file of our own: a link or anything else planted there is no drawing of ours.
    if (file.isSymLink() || !file.isFile())
        return {};
    try {
        return readPicture(m_path);
    } catch (...) {
        return {};
    }
}

void RecoveryCopy::changed()
{
    if (m_discarded)
        return;
    const Drawing now = m_drawing();
    if (now.image.isNull())
        return;
    // A drawing of another shape than the writer's copy (the first, or after a resize) goes whole.
    const bool sameShape = now.image.size() == m_sentSize && now.image.format() == m_sentFormat;
    const QRect area = sameShape ? now.changed & now.image.rect() : now.image.rect();
    m_sentSize = now.image.size();
    m_sentFormat = now.image.format();
    // A deep copy of the piece: the canvas goes on drawing into its own memory meanwhile.
    const QImage piece = area.isEmpty() ? QImage() : now.image.copy(area);
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, piece, at = area.topLeft(), size = now.image.size()] { writer->take(piece, at, size); },
        Qt::QueuedConnection);
}

void RecoveryCopy::flush()
{
    if (m_discarded)
        return;
    // The writer takes its work in order: every piece handed over before is in the copy written.
    QMetaObject::invokeMethod(m_writer, [writer = m_writer] { writer->writeNow(); }, Qt::BlockingQueuedConnection);
}

void RecoveryCopy::discard()
{
    m_discarded = true;
    QMetaObject::invokeMethod(m_writer, [writer = m_writer] { writer->drop(); }, Qt::BlockingQueuedConnection);
    QFile::remove(m_path);
}

void RecoveryCopy::flushOnTerminate()
{
    if (g_termPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        notifier->setEnabled(false);
        flush();
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace zorbel
