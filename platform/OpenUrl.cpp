#include "platform/OpenUrl.h"

#include "platform/Platform.h"

#include <QDesktopServices>
#include <QUrl>

namespace Platform {

namespace {
QStringList& opened()
{
    static QStringList urls;
    return urls;
}
} // namespace

bool openUrl(const QString& url)
{
    if (backend() == Backend::Sim) {
        opened().append(url);
        return true;
    }
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

QStringList simOpenedUrls()
{
    return opened();
}

} // namespace Platform
