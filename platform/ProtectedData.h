#pragma once

#include <QByteArray>
#include <QString>

// Data only the current user can read back, in place of the Windows per-user data protection:
// libsodium secret boxes under a random per-user key kept in the config folder (mode 0600).
// Another account has another key file, so its sealed bytes do not open here.
namespace Platform::ProtectedData {

// Nonce followed by the sealed bytes; empty on failure.
QByteArray protect(const QByteArray& plain);
// The plain bytes; empty when the bytes were sealed under another key, are damaged, or on failure.
QByteArray unprotect(const QByteArray& sealed);

QString keyFilePath();

} // namespace Platform::ProtectedData
