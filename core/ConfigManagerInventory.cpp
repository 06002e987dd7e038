// The keyed digest over everything bought or earned with points, and the food and toy inventories.
#include "core/ConfigManager.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace Core {

namespace {
const QString kSignature = QStringLiteral("Security/DataSignature");
const QString kFeedInventory = QStringLiteral("Feed/Inventory");
const QString kToyInventory = QStringLiteral("Toy/Inventory");

// The built-in default of the signing key, joined from its three pieces at run time.
QString defaultSigningKey()
{
    return QStringLiteral("mossbellDT") + QString::number(52817) + QStringLiteral("ledger!");
}
} // namespace

QString feedInventoryKey()
{
    return kFeedInventory;
}

QString ConfigManager::toyInventoryKey()
{
    return kToyInventory;
}

QString ConfigManager::signingKey() const
{
    return m_settings->value(QStringLiteral("Security/SigningKey"), defaultSigningKey()).toString();
}

QString ConfigManager::signedText() const
{
    const QSettings& s = *m_settings;
    const QStringList lines{
        QStringLiteral("B=") + QString::number(s.value(QStringLiteral("Points/Balance"), 0).toInt()),
        QStringLiteral("E=") + QString::number(s.value(QStringLiteral("Points/Earned"), 0).toInt()),
        QStringLiteral("S=") + QString::number(s.value(QStringLiteral("Points/Spent"), 0).toInt()),
        QStringLiteral("U=") + s.value(QStringLiteral("Points/Unlocked")).toStringList().join(QLatin1Char(',')),
        QStringLiteral("FI=") + s.value(kFeedInventory).toStringList().join(QLatin1Char(';')),
        QStringLiteral("TI=") + s.value(kToyInventory).toStringList().join(QLatin1Char(';')),
    };
    return lines.join(QLatin1Char('\n'));
}

QString ConfigManager::computeSignature() const
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(signedText().toUtf8(), signingKey().toUtf8(),
                                                                QCryptographicHash::Sha256)
                                   .toHex());
}

bool ConfigManager::isSignatureValid() const
{
    const QString stored = m_settings->value(kSignature).toString();
    return stored.isEmpty() || stored == computeSignature();
}

void ConfigManager::resign()
{
    m_settings->setValue(kSignature, computeSignature());
    m_settings->sync();
}

void ConfigManager::addToInventory(const QString& key, const QString& id, int count)
{
    if (key == kFeedInventory)
        addOwnedFood(id);
    else if (key == kToyInventory)
        addOwnedToy(id);
    QStringList list = m_settings->value(key).toStringList();
    const int index = countListIndex(list, id);
    if (index >= 0)
        list[index] = countListEntry(id, countListValue(list.at(index)) + count);
    else
        list.append(countListEntry(id, count));
    m_settings->setValue(key, list);
    resign();
}

bool ConfigManager::useInventoryItem(const QString& key, const QString& id)
{
    return takeFromInventory(key, id, 1) == 1;
}

int ConfigManager::takeFromInventory(const QString& key, const QString& id, int n)
{
    if (n <= 0)
        return 0;
    QStringList list = m_settings->value(key).toStringList();
    const int index = countListIndex(list, id);
    if (index < 0)
        return 0;
    const int have = countListValue(list.at(index));
    if (have <= 0)
        return 0;
    const int taken = qMin(n, have);
    const int rest = have - taken;
    if (rest > 0)
        list[index] = countListEntry(id, rest);
    else
        list.removeAt(index);
    m_settings->setValue(key, list);
    resign();
    return taken;
}

int ConfigManager::inventoryCount(const QString& key, const QString& id) const
{
    if (!isSignatureValid())
        return 0;
    const QStringList list = m_settings->value(key).toStringList();
    const int index = countListIndex(list, id);
    return index < 0 ? 0 : countListValue(list.at(index));
}

QStringList ConfigManager::inventoryItems(const QString& key) const
{
    QStringList ids;
    if (!isSignatureValid())
        return ids;
    for (const QString& e : m_settings->value(key).toStringList()) {
        if (countListValue(e) > 0)
            ids.append(countListId(e));
    }
    return ids;
}

bool ConfigManager::ownsFood(const QString& id) const
{
    return m_settings->value(QStringLiteral("Feed/OwnedFood")).toStringList().contains(id);
}

bool ConfigManager::ownsToy(const QString& id) const
{
    return m_settings->value(QStringLiteral("Toy/OwnedToys")).toStringList().contains(id);
}

namespace {
void appendOwned(QSettings* settings, const QString& key, const QString& id)
{
    QStringList list = settings->value(key).toStringList();
    if (list.contains(id))
        return;
    list.append(id);
    settings->setValue(key, list);
    settings->sync();
}
} // namespace

void ConfigManager::addOwnedFood(const QString& id)
{
    appendOwned(m_settings, QStringLiteral("Feed/OwnedFood"), id);
}

void ConfigManager::addOwnedToy(const QString& id)
{
    appendOwned(m_settings, QStringLiteral("Toy/OwnedToys"), id);
}

} // namespace Core
