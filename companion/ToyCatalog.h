#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One built-in toy: play toys that lift the pet's energy and mood, and desktop fireworks.
struct ToyDef
{
    QString id;
    QString name;
    QString icon;
    int price = 0;
    int energy = 0;
    int mood = 0;
    QStringList pets;   // empty: every character
    QString verb;
    QString description;
    bool consumable = false;
    bool available = false;
};

// The built-in, read-only toy list, built on first use and kept for the life of the process.
namespace ToyCatalog {

const QList<const ToyDef*>& all();
const ToyDef* find(const QString& id);
QList<const ToyDef*> toysForPet(const QString& petId);
// Tests only: the catalogue holds exactly `toys` until the reset; pointers from before go stale.
void setForTests(const QList<ToyDef>& toys);
void resetForTests();

} // namespace ToyCatalog

QString toyIconPath(const QString& id);
