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
bool& noHandler()
{
    static bool none = false;
    return none;
}
} // namespace

bool openUrl(const QString& url)
{
    if (backend() == Backend::Sim) {
        opened().append(url);
        return !noHandler();
    }
    return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

QStringList simOpenedUrls()
{
    return opened();
}

void simSetNoHandler(bool none)
{
    noHandler() = none;
}

} // namespace Platform
