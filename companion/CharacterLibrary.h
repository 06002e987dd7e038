#pragma once

#include "core/Singleton.h"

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
// installed from a package (downloaded.json). One per process; the roster is rebuilt by load(),
// which invalidates the pointers handed out before.
class CharacterLibrary : public QObject
{
    Q_OBJECT
public:
    static CharacterLibrary* instance();
    ~CharacterLibrary() override;

    void load();
    Desktop::Character* character(const QString& id) const;
    QList<Desktop::Character*> characters() const { return m_roster; }
    QList<Desktop::Character*> unlockedCharacters() const { return m_roster; }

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
    void clearRoster();
    void mergeDownloaded();
    Desktop::Character* addCharacter(const QString& id, const QString& name, int kind);

    QList<Desktop::Character*> m_roster;
    QString m_theme = QStringLiteral("cute");
    bool m_merged = false;
};

} // namespace Core
