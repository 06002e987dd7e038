#include "core/CurlConfig.h"

namespace CurlConfig {

bool fitsOnALine(const QByteArray& value)
{
    for (const char c : value) {
        const auto u = uchar(c);
        if (u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

QByteArray quoted(const QByteArray& value)
{
    QByteArray out = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace CurlConfig
