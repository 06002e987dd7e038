#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace Desktop {

// The character model's own action code, 0 to 7 (see Character::petActionFor).
using ActionType = int;

// One character of the roster: id (its configuration folder's name), display name, kind code
// (0 dog, 1 and 2 small animals, 3 humans, 4 limited and installed, 5 plants), an optional still
// picture, the current action, and frames per action. Owned by the character library.
class Character : public QObject
{
    Q_OBJECT
public:
    explicit Character(QObject* parent = nullptr);
    ~Character() override;

    QString id() const { return m_id; }
    void setId(const QString& id) { m_id = id; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap& pixmap) { m_pixmap = pixmap; }

    ActionType currentAction() const { return m_currentAction; }
    void setCurrentAction(ActionType action);

    QList<QPixmap> frames(ActionType action) const { return m_frames.value(action); }
    bool hasFrames() const { return !m_frames.isEmpty(); }

    // The configuration action a code stands for when the pet window hands frames to its renderer;
    // empty outside 0 to 7.
    static QString petActionFor(ActionType action);

signals:
    void actionChanged(Desktop::ActionType action);

private:
    QString m_id;
    QString m_name;
    int m_kind = 0;
    QPixmap m_pixmap;
    ActionType m_currentAction = 0;
    QMap<ActionType, QList<QPixmap>> m_frames;
};

} // namespace Desktop
