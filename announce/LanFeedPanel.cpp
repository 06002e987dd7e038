#include "announce/LanFeedPanel.h"

#include "announce/AnnounceTexts.h"
#include "core/Clock.h"
#include "ui/ImagePreviewWindow.h"
#include "ui/SaveImage.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {
// How far above the bottom the list may be and still count as at the bottom.
constexpr int BottomSlackPx = 4;
constexpr int JumpButtonGap = 10;

const char* const RootStyle = "QWidget#lanFeedRoot { background: #FFF5F7; border: 1.5px solid #EC6684; border-radius: 14px; }";
const char* const TitleStyle = "color: #C23A5A; font-size: 12px; font-weight: bold;";
const char* const CloseStyle =
    "QToolButton { border: none; border-radius: 9px; color: #fff; background: #EC6684; font-size: 11px; "
    "font-weight: bold; }QToolButton:hover { background: #A63E54; }";
const char* const ScrollStyle =
    "QScrollArea { background: transparent; border: none; }QScrollArea > QWidget > QWidget { background: "
    "transparent; }QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }QScrollBar::handle:vertical "
    "{ background: #F3C4D2; border-radius: 3px; min-height: 20px; }QScrollBar::add-line:vertical, "
    "QScrollBar::sub-line:vertical { height: 0; }QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { "
    "background: transparent; }";
const char* const JumpStyle =
    "QToolButton { background: #FFFFFF; border: 1px solid #EC6684; border-radius: 9px; color: #C23A5A; font-size: "
    "11px; padding: 2px 12px; }QToolButton:hover { background: #FDE7EC; }";
const char* const RowStyle = "QWidget#lanRow { background: #FFFFFF; border: 1px solid #F3C4D2; border-radius: 8px; }";
const char* const RowTimeStyle = "color: #B89CA6; font-size: 10px;";
const char* const RowTextStyle = "color: #5A3E3E; font-size: 12px;";
const char* const RowSizeStyle = "color: #C23A5A; font-size: 12px;";
const char* const RowButtonStyle =
    "QToolButton { border: 1px solid #EC6684; border-radius: 8px; color: #C23A5A; background: #FFFFFF; font-size: "
    "11px; padding: 2px 10px; }QToolButton:hover { background: #FDE7EC; }";

QLabel* plainLabel(const QString& text, const char* style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

QToolButton* rowButton(const char* text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QLatin1String(RowButtonStyle));
    return button;
}

QRect primaryArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}
} // namespace

LanFeedPanel::LanFeedPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(300, 240);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("lanFeedRoot"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QLatin1String(RootStyle));
    outer->addWidget(root);
    auto* rootLayout = new QVBoxLayout(root);
    rootLayout->setContentsMargins(10, 7, 10, 7);
    rootLayout->setSpacing(6);

    auto* header = new QHBoxLayout;
    QLabel* title = plainLabel(QString::fromUtf8(Texts::LanFeedTitle), TitleStyle, root);
    title->setObjectName(QStringLiteral("lanFeedTitle"));
    header->addWidget(title);
    header->addStretch();
    auto* close = new QToolButton(root);
    close->setObjectName(QStringLiteral("lanFeedClose"));
    close->setText(QString::fromUtf8(Texts::LanFeedClose));
    close->setFixedSize(18, 18);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QLatin1String(CloseStyle));
    header->addWidget(close);
    rootLayout->addLayout(header);

    m_scrollArea = new QScrollArea(root);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setStyleSheet(QLatin1String(ScrollStyle));
    m_listWidget = new QWidget;
    m_listWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    m_listLayout = new QVBoxLayout(m_listWidget);
    m_listLayout->setContentsMargins(0, 0, 4, 0);
    m_listLayout->setSpacing(6);
    m_listLayout->addStretch();
    m_scrollArea->setWidget(m_listWidget);
    rootLayout->addWidget(m_scrollArea, 1);

    m_jumpButton = new QToolButton(this);
    m_jumpButton->setObjectName(QStringLiteral("lanFeedJump"));
    m_jumpButton->setCursor(Qt::PointingHandCursor);
    m_jumpButton->setStyleSheet(QLatin1String(JumpStyle));
    m_jumpButton->hide();

    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("lanFeedIdle"));
    m_idleTimer->setSingleShot(true);

    connect(close, &QToolButton::clicked, this, &LanFeedPanel::onCloseClicked);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &LanFeedPanel::updateJumpButton);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (m_followBottom)
            scrollToBottom();
    });
    connect(m_jumpButton, &QToolButton::clicked, this, [this] {
        m_followBottom = true;
        scrollToBottom();
        m_unseenCount = 0;
        updateJumpButton();
    });
    connect(m_idleTimer, &QTimer::timeout, this, &LanFeedPanel::onIdleTimeout);
}

bool LanFeedPanel::addMessage(const QString& text, const QByteArray& picture)
{
    const bool wasHidden = !isVisible();
    QWidget* row = buildRow(text, picture);
    m_listLayout->insertWidget(m_listLayout->count() - 1, row);
    m_entries.append(FeedEntry{row, picture});
    m_totalImageBytes += picture.size();
    trimRows();
    if (scrolledUp()) {
        ++m_unseenCount;
        updateJumpButton();
    } else {
        m_unseenCount = 0;
        // The new row is laid out a few event-loop turns later; the list follows its growing range.
        m_followBottom = true;
        QTimer::singleShot(0, this, &LanFeedPanel::scrollToBottom);
    }
    if (wasHidden)
        ++m_pendingWhileHidden;
    m_idleTimer->start(IdleMs);
    return wasHidden;
}

QWidget* LanFeedPanel::buildRow(const QString& text, const QByteArray& picture)
{
    auto* row = new QWidget(m_listWidget);
    row->setObjectName(QStringLiteral("lanRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QLatin1String(RowStyle));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(8, 5, 8, 5);
    layout->setSpacing(3);
    layout->addWidget(plainLabel(Core::Clock::now().toString(QStringLiteral("HH:mm")), RowTimeStyle, row));
    if (!text.isEmpty()) {
        QLabel* label = plainLabel(text, RowTextStyle, row);
        label->setObjectName(QStringLiteral("lanRowText"));
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    if (!picture.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        QLabel* size = plainLabel(QString::fromUtf8(Texts::LanFeedPicture).arg(formatByteSize(picture.size())),
                                  RowSizeStyle, row);
        size->setObjectName(QStringLiteral("lanRowPicture"));
        line->addWidget(size);
        line->addStretch();
        QToolButton* preview = rowButton(Texts::AnnouncePreview, row);
        preview->setObjectName(QStringLiteral("lanRowPreview"));
        QToolButton* save = rowButton(Texts::AnnounceSave, row);
        save->setObjectName(QStringLiteral("lanRowSave"));
        line->addWidget(preview);
        line->addWidget(save);
        layout->addLayout(line);
        connect(preview, &QToolButton::clicked, this, [this, row] { previewImage(row); });
        connect(save, &QToolButton::clicked, this, [this, row] { saveImage(row); });
    }
    return row;
}

void LanFeedPanel::trimRows()
{
    while (m_entries.size() > MaxRows)
        removeOldest();
    while (m_totalImageBytes > MaxPictureBytes && !m_entries.isEmpty())
        removeOldest();
}

void LanFeedPanel::removeOldest()
{
    const FeedEntry entry = m_entries.takeFirst();
    m_totalImageBytes -= entry.image.size();
    delete entry.row;
}

bool LanFeedPanel::scrolledUp() const
{
    const QScrollBar* bar = m_scrollArea->verticalScrollBar();
    return bar->maximum() > 0 && bar->value() < bar->maximum() - BottomSlackPx;
}

void LanFeedPanel::scrollToBottom()
{
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

QString LanFeedPanel::formatByteSize(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral("MB");
    if (bytes >= 1024)
        return QString::number(qRound64(double(bytes) / 1024)) + QStringLiteral("KB");
    return QString::number(bytes) + QStringLiteral("B");
}

void LanFeedPanel::updateJumpButton()
{
    if (!scrolledUp()) {
        m_unseenCount = 0;
        m_jumpButton->hide();
        return;
    }
    // Only the reader moves the list up.
    m_followBottom = false;
    QString text = QString::fromUtf8(Texts::LanFeedJump);
    if (m_unseenCount > 0)
        text += QStringLiteral(" (%1)").arg(m_unseenCount);
    m_jumpButton->setText(text);
    m_jumpButton->adjustSize();
    m_jumpButton->show();
    m_jumpButton->raise();
    positionJumpButton();
}

void LanFeedPanel::positionJumpButton()
{
    if (m_jumpButton->isHidden())
        return;
    m_jumpButton->adjustSize();
    const QRect area(m_scrollArea->mapTo(this, QPoint(0, 0)), m_scrollArea->size());
    m_jumpButton->move((width() - m_jumpButton->width()) / 2,
                       area.top() + area.height() - m_jumpButton->height() - JumpButtonGap);
}

void LanFeedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    positionJumpButton();
}

QPoint LanFeedPanel::positionNear(const QRect& anchor, const QSize& panel, const QRect& area)
{
    int x = anchor.x() + (anchor.width() - panel.width()) / 2;
    int y = anchor.y() - panel.height() - AnchorGap;
    if (y < area.top())
        y = anchor.y() + anchor.height() + AnchorGap;
    x = qMax(x, area.left());
    if (x + panel.width() > area.right())
        x = area.right() - panel.width();
    if (y + panel.height() > area.bottom())
        y = area.bottom() - panel.height();
    return {x, y};
}

void LanFeedPanel::placeNear(const QPoint& anchorTopLeft, int width, int height)
{
    m_anchorRect = QRect(anchorTopLeft, QSize(width, height));
    move(positionNear(m_anchorRect, size(), primaryArea()));
}

void LanFeedPanel::showFeed()
{
    m_shownOnce = true;
    m_pendingWhileHidden = 0;
    if (m_anchorRect.width() > 0)
        placeNear(m_anchorRect.topLeft(), m_anchorRect.width(), m_anchorRect.height());
    show();
    raise();
    m_idleTimer->start(IdleMs);
    positionJumpButton();
}

QByteArray LanFeedPanel::pictureOf(const QWidget* row) const
{
    for (const FeedEntry& entry : m_entries) {
        if (entry.row == row)
            return entry.image;
    }
    return {};
}

void LanFeedPanel::previewImage(const QWidget* row)
{
    const QByteArray picture = pictureOf(row);
    if (picture.isEmpty())
        return;
    if (QWidget* preview = ImagePreviewWindow::showImage(picture))
        preview->setObjectName(QStringLiteral("lanFeedPreview"));
}

void LanFeedPanel::saveImage(const QWidget* row)
{
    saveImageWithDialog(this, pictureOf(row));
}

void LanFeedPanel::onCloseClicked()
{
    hide();
    emit feedClosed();
}

void LanFeedPanel::onIdleTimeout()
{
    hide();
    emit feedIdleHidden();
}

} // namespace Ui
