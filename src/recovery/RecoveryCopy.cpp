/*
 * Keeps an on-disk copy of the drawing by handing each change to a RecoveryWriter thread, and
 * flushes it when the session asks for its data or SIGTERM arrives. On SIGTERM the handler only
 * writes one byte into a socket pair. A QSocketNotifier on the other end then runs flush and exits
 * the event loop on the UI thread. After discard, a flag turns every later changed and flush call
 * into nothing.
 */
#include "RecoveryCopy.h"
#include "RecoveryWriter.h"
#include "core/AppInfo.h"
#include "core/PictureFile.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel {

namespace {
// Written a byte on SIGTERM; the handler may do nothing more than that.
int g_termPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    // write is async-signal-safe; its result is ignored because a handler can do nothing about a
    // failure.
    [[maybe_unused]] const ssize_t n = ::write(g_termPipe[1], &byte, 1);
}
} // namespace

RecoveryCopy::RecoveryCopy(QString path, std::function<Drawing()> drawing, QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_drawing(std::move(drawing)),
      m_writer(std::make_unique<RecoveryWriter>(m_path))
{
    // The thread must run before the first flush, since the writer's flush returns at once when
    // the thread is not running.
    m_writer->start(QThread::LowPriority);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { flush(); });
}

RecoveryCopy::~RecoveryCopy() = default;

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
    // m_drawing runs here on the UI thread; only the image and area cross to the writer.
    const Drawing now = m_drawing();
    m_writer->take(now.image, now.changed);
}

void RecoveryCopy::flush()
{
    if (!m_discarded)
        m_writer->flush();
}

void RecoveryCopy::discard()
{
    m_discarded = true;
    // drop returns only after any write in progress ends, so removing the file cannot race a write
    // that would recreate it.
    m_writer->drop();
    QFile::remove(m_path);
}

void RecoveryCopy::flushOnTerminate()
{
    // A second call, or a failed socketpair, installs nothing.
    if (g_termPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
        // Further bytes from repeated signals run no second flush while the exit is pending.
        notifier->setEnabled(false);
        flush();
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // Calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace zorbel
