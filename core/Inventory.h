#pragma once

#include "core/SettingsKey.h"

#include <QSettings>
#include <QString>
#include <QStringList>

namespace Core {

// The food and toy inventories, what was ever owned, and the keyed digest over everything bought
// or earned with points. Every change to a signed value re-signs; a ledger whose digest does not
// verify, or whose balance lies below zero, reads as empty.
class Inventory
{
public:
    explicit Inventory(QSettings& settings) : m_settings(settings) {}

    QString signingKey() const;
    QString signedText() const;
    QString computeSignature() const;
    bool isSignatureValid() const;
    void resign();

    void add(const InventoryKey& inventory, const QString& id, int count);
    int take(const InventoryKey& inventory, const QString& id, int n);
    int count(const InventoryKey& inventory, const QString& id) const;
    QStringList items(const InventoryKey& inventory) const;

    bool ownsFood(const QString& id) const;
    bool ownsToy(const QString& id) const;
    void addOwnedFood(const QString& id);
    void addOwnedToy(const QString& id);

private:
    QSettings& m_settings;
};

} // namespace Core
