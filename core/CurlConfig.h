#pragma once

#include <QByteArray>

// Lines of the configuration curl reads with "-K -": how addresses and keys reach curl without
// appearing on its command line, where every local user could read them.
namespace CurlConfig {

// A control character would end the quoted value and start a configuration line of its own.
bool fitsOnALine(const QByteArray& value);
// `value` between double quotes, its quotes and backslashes escaped.
QByteArray quoted(const QByteArray& value);

} // namespace CurlConfig
