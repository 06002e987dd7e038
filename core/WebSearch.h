#pragma once

#include <QString>

namespace Core {

// The address of a web search for `text`: the search base of the settings (Command/SearchBase),
// "/s?wd=" and the text as UTF-8, percent-encoded with upper-case hex (RFC 3986 unreserved kept).
QString webSearchUrl(const QString& text);
// The same over a given base; a trailing "/" of the base is dropped.
QString webSearchUrl(const QString& base, const QString& text);

} // namespace Core
