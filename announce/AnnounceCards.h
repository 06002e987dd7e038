#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QStringList>

class QTimer;

namespace Ui {

// The LAN messages beside the pet, newest last; hidden after 30 s without a new one.
class LanFeedPanel : public QLabel
{
    Q_OBJECT
public:
    explicit LanFeedPanel(QWidget* parent = nullptr);

    // Returns whether the panel was hidden; a message that arrives hidden counts as unread.
    bool addMessage(const QString& text, const QByteArray& picture);
    void showFeed();
    void placeNear(const QPoint& anchorTopLeft, int width, int height);
    int unreadCount() const { return m_unread; }
    bool wasOpened() const { return m_opened; }

signals:
    void feedClosed();
    void feedIdleHidden();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList m_messages;
    int m_unread = 0;
    bool m_opened = false;
    QTimer* m_idleTimer = nullptr;
};

} // namespace Ui
