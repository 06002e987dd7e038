#include "announce/AnnounceCards.h"

#include "pets/BubbleLook.h"

#include <QMouseEvent>
#include <QTimer>

namespace Ui {

namespace {
constexpr int FeedIdleMs = 30000;
constexpr int MaxFeedLines = 8;
constexpr Qt::WindowFlags CardFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

void makeCardWindow(QLabel* label, int maxWidth)
{
    label->setWindowFlags(CardFlags);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMaximumWidth(maxWidth);
    label->setStyleSheet(QStringLiteral(
        "background: #fffaf0; border: 1.5px solid #f0b860; border-radius: 12px; padding: 10px 14px;"
        "color: #6b4a12; font: 13px 'Microsoft YaHei';"));
}
} // namespace

LanFeedPanel::LanFeedPanel(QWidget* parent)
    : QLabel(parent)
{
    makeCardWindow(this, 300);
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        if (isVisible()) {
            hide();
            emit feedIdleHidden();
        }
    });
}

bool LanFeedPanel::addMessage(const QString& text, const QByteArray&)
{
    const bool wasHidden = !isVisible();
    m_messages.append(text);
    while (m_messages.size() > MaxFeedLines)
        m_messages.removeFirst();
    setText(m_messages.join(QLatin1Char('\n')));
    adjustSize();
    if (wasHidden)
        ++m_unread;
    m_idleTimer->start(FeedIdleMs);
    return wasHidden;
}

void LanFeedPanel::showFeed()
{
    m_opened = true;
    m_unread = 0;
    show();
    raise();
    m_idleTimer->start(FeedIdleMs);
}

void LanFeedPanel::placeNear(const QPoint& anchorTopLeft, int width, int height)
{
    adjustSize();
    const QPoint spot(anchorTopLeft.x() + width + 8, anchorTopLeft.y() + (height - this->height()) / 2);
    move(Desktop::BubbleLook::clampToScreen(spot, size()));
}

void LanFeedPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    hide();
    emit feedClosed();
}

} // namespace Ui
