#include "app/TerminationSignals.h"

#include "app/ExitDeadline.h"
#include "core/Logger.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // Only the write end of the pipe is touched here; the watcher thread does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

// The watcher starts the exit deadline itself: a GUI thread busy in a long call would never reach the
// quit, and the process would outlive the desktop session. What is saved is written atomically, so an
// end at the deadline keeps every file whole.
void watchTerminationSignals(int deadlineMs)
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    App::endWithin(deadlineMs, 0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            logInfo(LogCategory::Main, QStringLiteral("termination signal: quitting"));
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}
} // namespace

void quitOnTerminationSignals(int deadlineMs)
{
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    // A flood of signals never blocks the handler; the watcher needs only the first byte.
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    std::thread(watchTerminationSignals, deadlineMs).detach();
    struct sigaction action{};
    action.sa_handler = &onTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
