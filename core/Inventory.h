#pragma once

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

    static QString feedKey();
    static QString toyKey();

    QString signingKey() const;
    QString signedText() const;
    QString computeSignature() const;
    bool isSignatureValid() const;
    void resign();

    void add(const QString& key, const QString& id, int count);
    int take(const QString& key, const QString& id, int n);
    int count(const QString& key, const QString& id) const;
    QStringList items(const QString& key) const;

    bool ownsFood(const QString& id) const;
    bool ownsToy(const QString& id) const;
    void addOwnedFood(const QString& id);
    void addOwnedToy(const QString& id);

private:
    QSettings& m_settings;
};

} // namespace Core
