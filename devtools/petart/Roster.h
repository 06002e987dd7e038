#pragma once

#include "Plant.h"
#include "Rig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// Everything that makes one built-in character itself: its drawing, its size on the desktop and the parts of its
// configuration that are personality (needs, lines, habits).
struct CharacterDef
{
    QString id;
    QString name;
    std::shared_ptr<Rig> rig;       // animals and people
    std::shared_ptr<PlantLook> plant; // plants
    QSize cell;                     // sprite cell in pixels
    QSize display;                  // base window size
    QJsonArray needs;
    QJsonObject triggers;
    QJsonObject transitions;
    QJsonObject capabilities;
    QStringList lines;
};

namespace Roster {
QVector<CharacterDef> all();
}
