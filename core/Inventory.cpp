#include "core/Inventory.h"

#include "core/CountList.h"
#include "core/SettingsKeys.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace Core {

namespace {
// The built-in default of the signing key, joined from its three pieces at run time.
QString defaultSigningKey()
{
    return QStringLiteral("mossbellDT") + QString::number(52817) + QStringLiteral("ledger!");
}
} // namespace

QString Inventory::signingKey() const
{
    return m_settings.value(Keys::signingKey.name(), defaultSigningKey()).toString();
}

QString Inventory::signedText() const
{
    const QSettings& s = m_settings;
    const QStringList lines{
        QStringLiteral("B=") + QString::number(readKey(s, Keys::pointsBalance)),
        QStringLiteral("E=") + QString::number(readKey(s, Keys::pointsEarned)),
        QStringLiteral("S=") + QString::number(readKey(s, Keys::pointsSpent)),
        QStringLiteral("U=") + readKey(s, Keys::unlockedMilestones).join(QLatin1Char(',')),
        QStringLiteral("FI=") + readKey(s, Keys::feedInventory).join(QLatin1Char(';')),
        QStringLiteral("TI=") + readKey(s, Keys::toyInventory).join(QLatin1Char(';')),
    };
    return lines.join(QLatin1Char('\n'));
}

QString Inventory::computeSignature() const
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(signedText().toUtf8(), signingKey().toUtf8(),
                                                                QCryptographicHash::Sha256)
                                   .toHex());
}

bool Inventory::isSignatureValid() const
{
    // No earning or spending leaves the balance below zero: a negative one was put there by hand,
    // and is held back like a raised one, signed or not.
    if (readKey(m_settings, Keys::pointsBalance) < 0)
        return false;
    const QString stored = readKey(m_settings, Keys::dataSignature);
    return stored.isEmpty() || stored == computeSignature();
}

void Inventory::resign()
{
    writeKey(m_settings, Keys::dataSignature, computeSignature());
    syncSettingsFile(m_settings);
}

void Inventory::add(const InventoryKey& inventory, const QString& id, int count)
{
    if (inventory.name() == Keys::feedInventory.name())
        addOwnedFood(id);
    else if (inventory.name() == Keys::toyInventory.name())
        addOwnedToy(id);
    QStringList list = m_settings.value(inventory.name()).toStringList();
    const int index = CountList::indexOf(list, id);
    if (index >= 0)
        list[index] = CountList::entry(id, CountList::value(list.at(index)) + count);
    else
        list.append(CountList::entry(id, count));
    m_settings.setValue(inventory.name(), list);
    resign();
}

int Inventory::take(const InventoryKey& inventory, const QString& id, int n)
{
    if (n <= 0)
        return 0;
    QStringList list = m_settings.value(inventory.name()).toStringList();
    const int index = CountList::indexOf(list, id);
    if (index < 0)
        return 0;
    const int have = CountList::value(list.at(index));
    if (have <= 0)
        return 0;
    const int taken = qMin(n, have);
    const int rest = have - taken;
    if (rest > 0)
        list[index] = CountList::entry(id, rest);
    else
        list.removeAt(index);
    m_settings.setValue(inventory.name(), list);
    resign();
    return taken;
}

int Inventory::count(const InventoryKey& inventory, const QString& id) const
{
    if (!isSignatureValid())
        return 0;
    return CountList::countOf(m_settings.value(inventory.name()).toStringList(), id);
}

QStringList Inventory::items(const InventoryKey& inventory) const
{
    QStringList ids;
    if (!isSignatureValid())
        return ids;
    for (const QString& e : m_settings.value(inventory.name()).toStringList()) {
        if (CountList::value(e) > 0)
            ids.append(CountList::id(e));
    }
    return ids;
}

bool Inventory::ownsFood(const QString& id) const
{
    return readKey(m_settings, Keys::ownedFood).contains(id);
}

bool Inventory::ownsToy(const QString& id) const
{
    return readKey(m_settings, Keys::ownedToys).contains(id);
}

void Inventory::addOwnedFood(const QString& id)
{
    if (appendIdOnce(m_settings, Keys::ownedFood.name(), id))
        syncSettingsFile(m_settings);
}

void Inventory::addOwnedToy(const QString& id)
{
    if (appendIdOnce(m_settings, Keys::ownedToys.name(), id))
        syncSettingsFile(m_settings);
}

} // namespace Core
