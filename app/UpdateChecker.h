#pragma once

#include "core/VersionCompare.h"

#include <QString>

#include <functional>

class QNetworkReply;
class QObject;

// Once per start: asks the program's server for its latest version and hands on one that is newer
// than the program's and not ignored by the user.
namespace UpdateChecker {

// A silent or dripping server ends the check after this long, as a network error.
inline constexpr int kTimeoutMs = 10'000;

// Starts one check; nothing without a context or without a server address. `onNewer` gets the newer
// version. The reply is dropped when the context is destroyed first.
void checkForUpdate(QObject* context, const std::function<void(const QString& latest)>& onNewer = {});
void onVersionReply(QNetworkReply* reply, const std::function<void(const QString& latest)>& onNewer);

} // namespace UpdateChecker
