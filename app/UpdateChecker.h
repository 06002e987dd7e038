#pragma once

#include <QString>

class QNetworkReply;
class QWidget;

// True when the dotted version a is lower than b; missing or non-numeric parts count as 0.
bool compareVersions(const QString& a, const QString& b);

// Once per start: asks the program's server for its latest version and has the primary pet announce
// one that is newer than the program's and not ignored by the user.
namespace UpdateChecker {

// Starts one check; nothing without a parent or without a server address. The reply is dropped when
// the parent is destroyed first.
void checkForUpdate(QWidget* parent);
void onVersionReply(QNetworkReply* reply, QWidget* parent);

} // namespace UpdateChecker
