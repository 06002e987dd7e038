#pragma once

#include <QByteArray>
#include <QString>

// The stand-in's demo release key: it signs the installer digests the version reply names, as the
// maker's release key signs the real ones. Only the stand-in knows this key; the program trusts it
// only when its public half is set in the program's release-key setting.
namespace StandIn {

// The demo key's public half, Base64 (what the program's setting holds to trust the stand-in).
QString demoReleasePublicKey();
// The Ed25519 signature of the digest (64 lower-case hex digits, signed as its 32 bytes), Base64;
// empty when the digest does not read.
QString signDigest(const QString& sha256Hex);

} // namespace StandIn
