#pragma once

#include "core/Singleton.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Desktop {
class Character;
}

namespace Core {

// The roster a companion slot chooses from: the fourteen built-in characters, then every character
// installed from a package (downloaded.json). One per process; load() rebuilds the roster. Records
// are kept by id for the life of the library, so a pointer handed out stays valid across reloads:
// a reload updates the record in place, and one that leaves the roster is no longer listed.
class CharacterLibrary : public QObject
{
    Q_OBJECT
public:
    static CharacterLibrary* instance();

    void load();
    Desktop::Character* character(const QString& id) const;
    QList<Desktop::Character*> characters() const { return m_roster; }
    QList<Desktop::Character*> unlockedCharacters() const { return m_roster; }

    // Tests only: the roster holds exactly these ids, known records kept, until the next load().
    void setRosterForTests(const QStringList& ids);

    static QStringList availableThemes();
    QString theme() const { return m_theme; }
    void setTheme(const QString& theme);

    // The still picture's preparation: near-white pixels (all of red, green, blue at least 249)
    // become fully transparent, then the transparent border is trimmed.
    static QImage clearNearWhite(const QImage& picture);
    static QImage trimTransparentBorder(const QImage& picture);

signals:
    void charactersLoaded();
    void themeChanged(QString theme);

private:
    friend class Core::Singleton<CharacterLibrary>;
    CharacterLibrary();
    void mergeDownloaded();
    Desktop::Character* addCharacter(const QString& id, const QString& name, int kind);

    QHash<QString, Desktop::Character*> m_records;   // every record ever made, children of the library
    QList<Desktop::Character*> m_roster;
    QString m_theme = QStringLiteral("cute");
    bool m_merged = false;
};

} // namespace Core
