#pragma once

#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The program's one network access manager and the size cap every reply body is read under.
namespace Core::Network {

// Created on the first ask, which must come from the GUI thread; every request goes out on that thread.
QNetworkAccessManager* manager();

// Aborts `reply` as soon as its body is known to pass `maxBodyBytes`: at once when the announced
// length is larger, else when the bytes received pass it. An aborted reply finishes with
// OperationCanceledError, so a reply that finishes without error holds at most the cap. For replies
// read whole once finished.
QNetworkReply* capBody(QNetworkReply* reply, qint64 maxBodyBytes);

// A GET on the shared manager with its body capped.
QNetworkReply* get(const QNetworkRequest& request, qint64 maxBodyBytes);

} // namespace Core::Network
