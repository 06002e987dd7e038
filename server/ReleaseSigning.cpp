#include "server/ReleaseSigning.h"

#include <sodium.h>

namespace StandIn {

namespace {
// The seed of the demo key pair; it signs nothing but the stand-in's own demo installers.
constexpr char kDemoSeedHex[] = "27bcf4251e141968983269540bcc21c57b8d84675afe103366d6abddc8648d7d";

struct KeyPair
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

const KeyPair* demoKey()
{
    static const KeyPair* const pair = []() -> const KeyPair* {
        static KeyPair made;
        const QByteArray seed = QByteArray::fromHex(kDemoSeedHex);
        if (sodium_init() < 0 || seed.size() != int(crypto_sign_SEEDBYTES))
            return nullptr;
        crypto_sign_seed_keypair(made.publicKey, made.secretKey,
                                 reinterpret_cast<const unsigned char*>(seed.constData()));
        return &made;
    }();
    return pair;
}
} // namespace

QString demoReleasePublicKey()
{
    const KeyPair* pair = demoKey();
    if (!pair)
        return {};
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(pair->publicKey), int(sizeof pair->publicKey)).toBase64());
}

QString signDigest(const QString& sha256Hex)
{
    const KeyPair* pair = demoKey();
    const QByteArray digest = QByteArray::fromHex(sha256Hex.toLatin1());
    if (!pair || sha256Hex.size() != 64 || digest.size() != 32)
        return {};
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(digest.constData()),
                         std::size_t(digest.size()), pair->secretKey);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(signature), int(sizeof signature)).toBase64());
}

} // namespace StandIn
