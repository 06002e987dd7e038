#pragma once

#include <QList>
#include <QString>

// One need of a character as its configuration defines it (satiety, energy, a plant's water ...).
struct NeedSpec
{
    QString id;          // also the settings key under the slot's group, so never "/" or "\"
    QString label;
    int initial = 80;
    double decayPerHour = 60.0;
    QString lowLine;
    QString lowLineMany;
};

// The needs of a character that defines none.
QList<NeedSpec> defaultNeedSpecs();
