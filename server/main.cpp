// mossbell-server --data DIR --port N [--host ADDRESS]: the stand-in server for `make run`.
// mossbell-server --release-public-key: prints the public half of the demo release key and exits.
#include "server/ReleaseSigning.h"
#include "server/Routes.h"
#include "server/StandInHttpServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char* argv[])
{
    // The stop signals are taken by sigwait below, so stopping happens on an ordinary thread; the
    // mask is set before any thread exists so every thread inherits it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mossbell-server"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of catalogues and files."),
                                        QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("5000"));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption keyOption(QStringLiteral("release-public-key"),
                                       QStringLiteral("Print the demo release key's public half and exit."));
    parser.addOptions({dataOption, portOption, hostOption, keyOption});
    parser.process(app);
    if (parser.isSet(keyOption)) {
        std::printf("%s\n", qPrintable(StandIn::demoReleasePublicKey()));
        return 0;
    }

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    const QString data = parser.value(dataOption);
    if (!portOk || port < 0 || port > 65535 || !QDir(data).exists()) {
        std::fprintf(stderr, "mossbell-server: need an existing --data folder and a --port from 0 to 65535\n");
        return 2;
    }

    StandIn::HttpServer server(data);
    StandIn::installRoutes(server);
    const int bound = server.start(parser.value(hostOption), port);
    if (bound < 0) {
        std::fprintf(stderr, "mossbell-server: cannot listen on port %d\n", port);
        return 1;
    }
    std::printf("mossbell-server: serving %s on http://%s:%d\n", qPrintable(QDir(data).absolutePath()),
                qPrintable(parser.value(hostOption)), bound);
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
