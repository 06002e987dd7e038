#pragma once

#include "Actions.h"
#include "Roster.h"

#include <QImage>
#include <QString>
#include <QVector>

// Renders a character's sheets, writes its folder (config.json, sprites and manifest.json) and hands back one sample frame
// of every action for the contact sheet.
class CharacterWriter
{
public:
    struct Sample
    {
        QString action;
        QImage frame;
    };

    explicit CharacterWriter(const QString& petsDir) : m_petsDir(petsDir) {}
    bool write(const CharacterDef& def, QVector<Sample>* samples);
    static QImage renderFrame(const Rig& rig, const Pose& pose, const QSize& cell);
    QString error() const { return m_error; }

private:
    bool writeCreature(const CharacterDef& def, QVector<Sample>* samples);
    bool writePlant(const CharacterDef& def, QVector<Sample>* samples);
    bool saveSheet(const QImage& sheet, const QString& path);
    QImage renderClip(const Rig& rig, const ActionClip& clip, const QSize& cell, QImage* sample);
    bool writeConfig(const CharacterDef& def, const QJsonObject& extra);
    // manifest.json: every file of the folder with its size and SHA-256, as a package carries it.
    bool writeManifest(const CharacterDef& def);
    QString m_petsDir;
    QString m_error;
};
