// Device identity, the chat and weather service keys, and starting with the user's session.
#include "core/ConfigManager.h"

#include "platform/AutoStart.h"
#include "platform/MachineId.h"
#include "platform/ProtectedData.h"

#include <QCoreApplication>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator64>

namespace Core {

namespace {
const QString kDeviceId = QStringLiteral("Device/Id");
const QString kAiKey = QStringLiteral("AI/ApiKey");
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

QString ConfigManager::deviceId()
{
    const QString stored = m_settings->value(kDeviceId).toString();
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
    m_settings->setValue(kDeviceId, id);
    m_settings->sync();
    return id;
}

QString ConfigManager::machineGuid() const
{
    return Platform::MachineId::machineGuid();
}

QByteArray ConfigManager::protectBytes(const QByteArray& plain) const
{
    return Platform::ProtectedData::protect(plain);
}

QByteArray ConfigManager::unprotectBytes(const QByteArray& sealed) const
{
    return Platform::ProtectedData::unprotect(sealed);
}

QString ConfigManager::aiApiKey()
{
    const QString stored = m_settings->value(kAiKey).toString();
    if (stored.isEmpty())
        return {};
    if (stored.startsWith(kProtectedPrefix)) {
        const QByteArray plain = unprotectBytes(QByteArray::fromBase64(stored.mid(kProtectedPrefix.size()).toLatin1()));
        return QString::fromUtf8(plain);
    }
    // A key stored in the clear by an older version is protected from now on.
    setAiApiKey(stored);
    return stored;
}

void ConfigManager::setAiApiKey(const QString& key)
{
    if (key.isEmpty()) {
        m_settings->setValue(kAiKey, QString());
        return;
    }
    const QByteArray sealed = protectBytes(key.toUtf8());
    if (sealed.isEmpty())
        return;
    m_settings->setValue(kAiKey, QString(kProtectedPrefix + QString::fromLatin1(sealed.toBase64())));
}

QString ConfigManager::aiEndpoint() const
{
    return m_settings->value(QStringLiteral("AI/Endpoint"), QStringLiteral("https://api.deepseek.com/v1/chat/completions"))
        .toString();
}

void ConfigManager::setAiEndpoint(const QString& endpoint)
{
    m_settings->setValue(QStringLiteral("AI/Endpoint"), endpoint);
}

QString ConfigManager::aiModel() const
{
    return m_settings->value(QStringLiteral("AI/Model"), QStringLiteral("deepseek-v4-flash")).toString();
}

void ConfigManager::setAiModel(const QString& model)
{
    m_settings->setValue(QStringLiteral("AI/Model"), model);
}

QString ConfigManager::weatherApiKey() const
{
    return m_settings->value(QStringLiteral("Weather/ApiKey")).toString();
}

bool ConfigManager::autoStart() const
{
    return m_settings->value(QStringLiteral("System/AutoStart"), false).toBool();
}

void ConfigManager::setAutoStart(bool on)
{
    m_settings->setValue(QStringLiteral("System/AutoStart"), on);
    applyAutoStart(on);
}

void ConfigManager::applyAutoStart(bool on)
{
    Platform::AutoStart::apply(on, QCoreApplication::applicationFilePath());
}

} // namespace Core
