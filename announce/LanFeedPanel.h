#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace Ui {

// The LAN messages a pet received, in a small floating window just above the pet (below it when
// there is no room): one row per message, newest at the bottom, a picture with its size and
// preview and save buttons. It hides after 30 s without news; a reader who scrolled up keeps the
// place and gets a "回到最新" button counting the rows not yet seen.
class LanFeedPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 50;
    static constexpr qint64 MaxPictureBytes = 157'286'400;
    static constexpr int IdleMs = 30'000;
    static constexpr int AnchorGap = 12;

    LanFeedPanel();

    // Appends a row; returns whether the panel was hidden at the call.
    bool addMessage(const QString& text, const QByteArray& picture);
    // Stores the anchor (global) and moves the panel next to it.
    void placeNear(const QPoint& anchorTopLeft, int width, int height);
    // Shows the panel beside the stored anchor and restarts the idle time.
    void showFeed();

    // Messages added while hidden, cleared by showFeed; whether showFeed ever ran.
    int pendingWhileHidden() const { return m_pendingWhileHidden; }
    bool shownOnce() const { return m_shownOnce; }
    int rowCount() const { return int(m_entries.size()); }
    qint64 totalImageBytes() const { return m_totalImageBytes; }

    // "1023B", "1KB", "1.5MB".
    static QString formatByteSize(qint64 bytes);
    // The panel's top-left for an anchor on a screen's available area.
    static QPoint positionNear(const QRect& anchor, const QSize& panel, const QRect& area);

signals:
    void feedClosed();
    void feedIdleHidden();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct FeedEntry
    {
        QWidget* row = nullptr;
        QByteArray image;
    };

    QWidget* buildRow(const QString& text, const QByteArray& picture);
    void trimRows();
    void removeOldest();
    bool scrolledUp() const;
    void scrollToBottom();
    void updateJumpButton();
    void positionJumpButton();
    QByteArray pictureOf(const QWidget* row) const;
    void previewImage(const QWidget* row);
    void saveImage(const QWidget* row);
    void onCloseClicked();
    void onIdleTimeout();

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_listWidget = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QTimer* m_idleTimer = nullptr;
    QToolButton* m_jumpButton = nullptr;
    QList<FeedEntry> m_entries;
    qint64 m_totalImageBytes = 0;
    int m_pendingWhileHidden = 0;
    bool m_shownOnce = false;
    int m_unseenCount = 0;
    bool m_followBottom = false;
    QRect m_anchorRect;
};

} // namespace Ui
