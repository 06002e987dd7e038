#include "platform/ProtectedData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::ProtectedData {

namespace {
bool readAll(int fd, unsigned char* out, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Loads the user's key, making it on first use. A key file that exists but is of the wrong size,
// not a regular file, or open to others is not used (and never overwritten: it may still be needed).
bool loadKey(unsigned char key[crypto_secretbox_KEYBYTES])
{
    if (sodium_init() < 0)
        return false;
    const QString path = keyFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);

    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        crypto_secretbox_keygen(key);
        const bool ok = ::write(fd, key, crypto_secretbox_KEYBYTES) == ssize_t(crypto_secretbox_KEYBYTES);
        ::close(fd);
        if (!ok)
            ::unlink(native.constData());
        return ok;
    }
    if (errno != EEXIST)
        return false;
    fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
                        (info.st_mode & 077) == 0 && info.st_size == off_t(crypto_secretbox_KEYBYTES) &&
                        readAll(fd, key, crypto_secretbox_KEYBYTES);
    ::close(fd);
    return usable;
}
} // namespace

QString keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/protected.key");
}

QByteArray protect(const QByteArray& plain)
{
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!loadKey(key))
        return {};
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          size_t(plain.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    return sealed;
}

QByteArray unprotect(const QByteArray& sealed)
{
    const int overhead = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (sealed.size() <= overhead)
        return {};
    unsigned char key[crypto_secretbox_KEYBYTES];
    if (!loadKey(key))
        return {};
    QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const int failed = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                  nonce + crypto_secretbox_NONCEBYTES,
                                                  size_t(sealed.size() - int(crypto_secretbox_NONCEBYTES)), nonce, key);
    sodium_memzero(key, sizeof key);
    return failed ? QByteArray() : plain;
}

} // namespace Platform::ProtectedData
