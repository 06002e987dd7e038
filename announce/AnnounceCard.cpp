#include "announce/AnnounceCard.h"

#include "announce/AnnounceTexts.h"
#include "ui/BubbleLook.h"
#include "ui/ImagePreviewWindow.h"
#include "ui/SaveImage.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Ui {

namespace {
constexpr int TextWidthWithPicture = 260;
constexpr int TextWidthAlone = 280;
const QSize PictureBound(520, 520);

QToolButton* pictureButton(QWidget* parent, const char* text)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #EC6684; border-radius: 10px; color: #C23A5A; background: #FFFFFF; "
        "font-size: 12px; padding: 3px 14px; }QToolButton:hover { background: #FDE7EC; }"));
    return button;
}
} // namespace

AnnounceCard::AnnounceCard()
    : QWidget(nullptr, Desktop::BubbleLook::FloatingFlags)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
}

QString AnnounceCard::typeLabel(const QString& type)
{
    if (type == QLatin1String("holiday"))
        return QString::fromUtf8(Texts::AnnounceLabelHoliday);
    if (type == QLatin1String("disaster"))
        return QString::fromUtf8(Texts::AnnounceLabelDisaster);
    if (type == QLatin1String("local"))
        return QString::fromUtf8(Texts::AnnounceLabelLocal);
    return QString::fromUtf8(Texts::AnnounceLabelOther);
}

void AnnounceCard::setAnnouncement(const QString& title, const QString& type, const QString& text,
                                   const QByteArray& imageBytes, int maxTextHeight)
{
    m_title = title;
    m_type = type;
    m_text = text;
    m_imageBytes = imageBytes;
    m_maxTextHeight = maxTextHeight;
    rebuild();
}

void AnnounceCard::setAutoHide(int ms)
{
    m_autoHideMs = ms;
    if (ms < 1) {
        m_hideTimer->stop();
        return;
    }
    if (!underMouse() && !geometry().contains(QCursor::pos()))
        m_hideTimer->start(ms);
}

void AnnounceCard::enterEvent(QEvent* event)
{
    m_hideTimer->stop();
    QWidget::enterEvent(event);
}

void AnnounceCard::leaveEvent(QEvent* event)
{
    if (m_autoHideMs > 0 && isVisible())
        m_hideTimer->start(m_autoHideMs);
    QWidget::leaveEvent(event);
}

void AnnounceCard::rebuild()
{
    delete m_root;
    m_root = new QWidget(this);
    m_root->setObjectName(QStringLiteral("announceRoot"));
    m_root->setAttribute(Qt::WA_StyledBackground);
    m_root->setStyleSheet(QStringLiteral(
        "QWidget#announceRoot { background: #FFF5F7; border: 1.5px solid #EC6684; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(m_root);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* title = new QLabel(m_title, m_root);
    title->setObjectName(QStringLiteral("announceTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: #C23A5A;"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header->addWidget(title);
    auto* close = new QToolButton(m_root);
    close->setObjectName(QStringLiteral("announceClose"));
    close->setText(QString::fromUtf8(Texts::AnnounceClose));
    close->setFixedSize(20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-radius: 10px; color: #fff; background: #EC6684; font-size: 12px; "
        "font-weight: bold; }QToolButton:hover { background: #A63E54; }"));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    header->addWidget(close);
    column->addLayout(header);

    auto* label = new QLabel(typeLabel(m_type), m_root);
    label->setObjectName(QStringLiteral("announceType"));
    label->setStyleSheet(QStringLiteral("color: #EC6684; font-size: 11px; font-weight: bold;"));
    column->addWidget(label);

    QPixmap picture = m_imageBytes.isEmpty() ? QPixmap() : loadPixmapFromBytes(m_imageBytes, PictureBound);
    if (!picture.isNull()) {
        if (picture.width() > PictureWidth)
            picture = picture.scaledToWidth(PictureWidth, Qt::SmoothTransformation);
        auto* pictureLabel = new QLabel(m_root);
        pictureLabel->setObjectName(QStringLiteral("announcePicture"));
        pictureLabel->setPixmap(picture);
        pictureLabel->setAlignment(Qt::AlignCenter);
        pictureLabel->setStyleSheet(QStringLiteral("border-radius: 8px;"));
        column->addWidget(pictureLabel, 0, Qt::AlignCenter);
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(8);
        const QByteArray bytes = m_imageBytes;
        QToolButton* preview = pictureButton(m_root, Texts::AnnouncePreview);
        preview->setObjectName(QStringLiteral("announcePreview"));
        connect(preview, &QToolButton::clicked, this, [bytes] { ImagePreviewWindow::showImage(bytes); });
        QToolButton* save = pictureButton(m_root, Texts::AnnounceSave);
        save->setObjectName(QStringLiteral("announceSave"));
        connect(save, &QToolButton::clicked, this, [this, bytes] { saveImageWithDialog(this, bytes); });
        buttons->addWidget(preview);
        buttons->addWidget(save);
        column->addLayout(buttons);
    }

    auto* text = new QLabel(m_root);
    text->setObjectName(QStringLiteral("announceText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft);
    text->setMaximumWidth(picture.isNull() ? TextWidthAlone : TextWidthWithPicture);
    text->setStyleSheet(QStringLiteral("color: #5A3E3E; font-size: 13px;"));
    column->addWidget(text);

    layout()->addWidget(m_root);
    // On a card already shown the new content would show only on the next turn of the event
    // loop, after the card was sized without it.
    m_root->show();
    // The height the text needs at the width the card gives it, not the height the card leaves
    // it; a hidden card lays out its content only when asked.
    Desktop::BubbleLook::fitToHeight(m_text, m_maxTextHeight, [this, column, text](const QString& candidate) {
        text->setText(candidate);
        adjustSize();
        layout()->activate();
        column->activate();
        return text->heightForWidth(text->width());
    });
}

} // namespace Ui
