#include "app/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QThread>

#include <functional>

namespace App {

namespace {
std::unique_ptr<QThread> startWorker(const QString& name, std::function<void()> work)
{
    std::unique_ptr<QThread> worker(QThread::create(std::move(work)));
    worker->setObjectName(name);
    worker->start();
    return worker;
}
} // namespace

StartupWarmUp::StartupWarmUp()
    : m_tls(startWorker(QStringLiteral("warm-up: TLS"), [] { QSslConfiguration::defaultConfiguration(); }))
    , m_plugins(startWorker(QStringLiteral("warm-up: plugins and fonts"), [] {
        // The first manager loads the bearer plugins.
        { QNetworkAccessManager manager; }
        // The first picture read asks every image plugin whether it reads the format.
        QBuffer nothing;
        QImageReader(&nothing, "png").canRead();
        QFontDatabase().families();
    }))
{
}

StartupWarmUp::~StartupWarmUp()
{
    m_tls->wait();
    m_plugins->wait();
}

} // namespace App
