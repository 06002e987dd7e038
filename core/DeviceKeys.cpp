#include "core/DeviceKeys.h"

#include "core/DeviceServices.h"
#include "core/SettingsKeys.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator64>

namespace Core {

namespace {
const QString kProtectedPrefix = QStringLiteral("enc:");

// The machine id is hashed so the raw value never leaves the machine; the result keeps the usual
// GUID shape (36 characters of lower-case hexadecimal digits and hyphens).
QString idFromMachineGuid(const QString& guid)
{
    const QByteArray hex = QMessageAuthenticationCode::hash(guid.toUtf8(), QByteArrayLiteral("mossbell device id"),
                                                            QCryptographicHash::Sha256)
                               .left(16)
                               .toHex();
    const QString h = QString::fromLatin1(hex);
    return h.mid(0, 8) + QLatin1Char('-') + h.mid(8, 4) + QLatin1Char('-') + h.mid(12, 4) + QLatin1Char('-') +
           h.mid(16, 4) + QLatin1Char('-') + h.mid(20, 12);
}
} // namespace

QString DeviceKeys::deviceId()
{
    const QString stored = readKey(m_settings, Keys::deviceId);
    if (!stored.isEmpty())
        return stored;
    const QString guid = machineGuid();
    QString id;
    if (!guid.isEmpty()) {
        id = idFromMachineGuid(guid);
    } else {
        const quint32 low = QRandomGenerator64::global()->generate();
        const quint32 high = QRandomGenerator64::global()->generate();
        id = QString::number(quint64(high) << 32 | low, 16);
    }
    writeKey(m_settings, Keys::deviceId, id);
    syncSettingsFile(m_settings);
    return id;
}

QString DeviceKeys::machineGuid() const
{
    return m_services.machineGuid();
}

QByteArray DeviceKeys::protectBytes(const QByteArray& plain) const
{
    return m_services.protect(plain);
}

QByteArray DeviceKeys::unprotectBytes(const QByteArray& sealed) const
{
    return m_services.unprotect(sealed);
}

QString DeviceKeys::protectedKey(const Key<QString>& key)
{
    const QString stored = readKey(m_settings, key);
    if (stored.isEmpty())
        return {};
    if (stored.startsWith(kProtectedPrefix)) {
        const QByteArray plain = unprotectBytes(QByteArray::fromBase64(stored.mid(kProtectedPrefix.size()).toLatin1()));
        return QString::fromUtf8(plain);
    }
    setProtectedKey(key, stored);
    return stored;
}

void DeviceKeys::setProtectedKey(const Key<QString>& key, const QString& value)
{
    if (value.isEmpty()) {
        writeKey(m_settings, key, QString());
        return;
    }
    const QByteArray sealed = protectBytes(value.toUtf8());
    if (sealed.isEmpty())
        return;
    writeKey(m_settings, key, QString(kProtectedPrefix + QString::fromLatin1(sealed.toBase64())));
}

void DeviceKeys::setAutoStart(bool on)
{
    writeKey(m_settings, Keys::autoStart, on);
    applyAutoStart(on);
}

void DeviceKeys::applyAutoStart(bool on)
{
    m_services.applyAutoStart(on);
}

} // namespace Core
