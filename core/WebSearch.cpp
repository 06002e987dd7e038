#include "core/WebSearch.h"

#include "core/ConfigManager.h"

namespace Core {

QString webSearchUrl(const QString& text)
{
    return webSearchUrl(ConfigManager::instance()->read(Keys::searchBase), text);
}

QString webSearchUrl(const QString& base, const QString& text)
{
    QString root = base.trimmed();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // QByteArray::toPercentEncoding keeps exactly the RFC 3986 unreserved set and writes upper-case hex.
    return root + QStringLiteral("/s?wd=") + QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

} // namespace Core
