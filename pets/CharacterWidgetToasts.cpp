#include "pets/CharacterWidget.h"

#include "animation/PetRenderer.h"
#include "announce/AnnounceCard.h"
#include "announce/LanFeedPanel.h"
#include "companion/FoodCatalog.h"
#include "core/Texts.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QToolButton>

namespace Desktop {

namespace {
constexpr int CameraIconPaintPx = 40;
constexpr int CameraIconShownPx = 24;
constexpr int CheckInButtonPx = 28;
constexpr int CheckInMs = 3000;
constexpr int CheckInFadeMs = 180;
constexpr int PhotoCardWidth = 480;
constexpr int PhotoCardHeight = 640;
const char* const GainColor = "#ffc63d";

QLabel* makeToast(CharacterWidget* owner, const QString& name, bool translucent, bool filtered)
{
    QLabel* label = translucent ? new StyledLabel(nullptr, BubbleLook::FloatingFlags) : new QLabel(nullptr, BubbleLook::FloatingFlags);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (translucent)
        label->setAttribute(Qt::WA_TranslucentBackground);
    if (filtered)
        label->installEventFilter(owner);
    return label;
}

void addShadow(QWidget* window, int blur, const QColor& colour)
{
    auto* shadow = new QGraphicsDropShadowEffect(window);
    shadow->setBlurRadius(blur);
    shadow->setOffset(0, 0);
    shadow->setColor(colour);
    window->setGraphicsEffect(shadow);
}

// Rises by `risePx`, then fades; the label hides at the end. Without a compositing manager the
// fade cannot show, so the label hides when it has risen.
void floatAway(QSequentialAnimationGroup* group, CharacterWidget* owner, QLabel* label, int risePx, int riseMs,
               int fadeMs)
{
    auto* rise = new QPropertyAnimation(label, "pos");
    rise->setDuration(riseMs);
    rise->setEasingCurve(QEasingCurve::OutCubic);
    rise->setStartValue(label->pos());
    rise->setEndValue(label->pos() - QPoint(0, risePx));
    group->addAnimation(rise);
    if (Platform::desktopComposites()) {
        auto* fade = new QPropertyAnimation(label, "windowOpacity");
        fade->setDuration(fadeMs);
        fade->setEasingCurve(QEasingCurve::InOutQuad);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        group->addAnimation(fade);
    }
    QObject::disconnect(group, &QAbstractAnimation::finished, owner, nullptr);
    QObject::connect(group, &QAbstractAnimation::finished, owner, [label] {
        label->hide();
        label->setWindowOpacity(1.0);
    });
    group->start();
}

QSequentialAnimationGroup* restart(QSequentialAnimationGroup*& group, CharacterWidget* owner, QLabel* label)
{
    if (!group)
        group = new QSequentialAnimationGroup(owner);
    group->stop();
    group->clear();
    label->setWindowOpacity(1.0);
    return group;
}

void fadeIn(QWidget* window)
{
    if (!Platform::desktopComposites()) {
        window->setWindowOpacity(1.0);
        return;
    }
    auto* fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setDuration(CheckInFadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

// ---- Tool buttons

void CharacterWidget::makeToolButtons()
{
    m_searchButton = BubbleLook::makeFloatingButton(QStringLiteral("searchButton"), true);
    m_searchButton->setText(QString::fromUtf8(Texts::PetSearchLink));
    m_searchButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; color: #1e6fd9;font: 12px 'Microsoft YaHei'; "
        "text-decoration: underline; }QToolButton:hover { color: #0b4ea2; }"));
    connect(m_searchButton, &QToolButton::clicked, this, &CharacterWidget::onSearchClicked);

    m_favoriteButton = BubbleLook::makeFloatingButton(QStringLiteral("favoriteButton"), true);
    m_favoriteButton->setText(QString::fromUtf8(Texts::PetFavorite));
    m_favoriteButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #ffe3e8; border: none; border-radius: 12px; color: #e05060; font: 13px "
        "'Microsoft YaHei'; font-weight: 500; padding: 4px 12px; }QToolButton:hover { background: #ffd0d8; color: #c03040; }"));
    connect(m_favoriteButton, &QToolButton::clicked, this, &CharacterWidget::onFavoriteClicked);

    m_foodCheckInButton = BubbleLook::makeFloatingButton(QStringLiteral("foodCheckInButton"), true);
    m_foodCheckInButton->setIcon(QIcon(paintCameraIcon(CameraIconPaintPx)));
    m_foodCheckInButton->setIconSize(QSize(CameraIconShownPx, CameraIconShownPx));
    m_foodCheckInButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_foodCheckInButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ff8fb3, stop:1 #ff5f8f); border: 1px "
        "solid rgba(255,255,255,60%); border-radius: 14px; }QToolButton:hover { background: "
        "qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #ff9fc0, stop:1 #ff6f9f); }"));
    m_foodCheckInButton->setFixedSize(CheckInButtonPx, CheckInButtonPx);
    m_foodCheckInButton->setToolTip(QString::fromUtf8(Texts::PetFoodCheckIn));
    auto* shadow = new QGraphicsDropShadowEffect(m_foodCheckInButton);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(255, 95, 143, 120));
    m_foodCheckInButton->setGraphicsEffect(shadow);
    connect(m_foodCheckInButton, &QToolButton::clicked, this, &CharacterWidget::foodCheckIn);
}

void CharacterWidget::deleteSpeechWindows()
{
    const QList<QWidget*> windows{m_bubbleLabel,  m_searchButton, m_favoriteButton, m_lineBubble, m_riddleCard,
                                  m_riddleChip,   m_riddleCloseButton, m_pointsToast, m_gainToast, m_starsBadge,
                                  m_foodCheckInButton, m_foodCheckInBadge, m_lanChip, m_letterButton};
    qDeleteAll(windows);
    delete m_announceCard;
    delete m_lanFeed;
}

QPixmap CharacterWidget::paintCameraIcon(int size)
{
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal s = size;
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(0.3 * s, 0.16 * s, 0.4 * s, 0.18 * s), 0.06 * s, 0.06 * s);
    p.drawRoundedRect(QRectF(0.06 * s, 0.3 * s, 0.88 * s, 0.56 * s), 0.12 * s, 0.12 * s);
    p.setBrush(QColor(70, 80, 95));
    p.drawEllipse(QPointF(0.5 * s, 0.58 * s), 0.2 * s, 0.2 * s);
    p.setBrush(QColor(120, 160, 215));
    p.drawEllipse(QPointF(0.5 * s, 0.58 * s), 0.12 * s, 0.12 * s);
    p.setBrush(QColor(210, 235, 255));
    p.drawEllipse(QPointF(0.46 * s, 0.54 * s), 0.05 * s, 0.05 * s);
    return icon;
}

QImage CharacterWidget::checkInPhoto()
{
    QImage photo;
    if (m_renderer && !m_renderer->isLoaded() && m_baseWidth > 0 && m_baseHeight > 0) {
        photo = QImage(m_baseWidth, m_baseHeight, QImage::Format_ARGB32_Premultiplied);
        photo.fill(Qt::transparent);
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        m_renderer->drawSprite(&p, photo.rect());
    }
    if (photo.isNull())
        photo = grab().toImage();
    return photo;
}

void CharacterWidget::foodCheckIn()
{
    m_foodCheckInButton->hide();
    const FoodItem* food = FoodCatalog::find(m_checkInFoodId);
    if (!food)
        return;
    const bool premium = FoodCatalog::isPremium(*food);
    const QImage card = paintPetPhotoCard(checkInPhoto(), food->name, premium, PhotoCardWidth, PhotoCardHeight);
    auto* dialog = new ShareDialog(card, QString::fromUtf8(Texts::PetFoodCheckIn), QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// ---- Toasts and badges

void CharacterWidget::showPointsToast(int points, int)
{
    if (!m_pointsToast)
        m_pointsToast = makeToast(this, QStringLiteral("pointsToast"), false, true);
    QSequentialAnimationGroup* group = restart(m_pointsToastAnim, this, m_pointsToast);
    const QString text = QString::fromUtf8(Texts::PetPointsToast).arg(points);
    m_pointsToast->setText(text);
    const auto colours = skinColorPair(QStringLiteral("#fff8e1"), QStringLiteral("#ffb84d"));
    m_pointsToast->setStyleSheet(applyBubbleFont(
        QStringLiteral("background: %1; border: 1.5px solid %2; border-radius: 10px; padding: 4px 12px; color: #b76e00; "
                       "font: bold 13px 'Microsoft YaHei';")
            .arg(colours.first, colours.second)));
    m_pointsToast->adjustSize();
    const QSize size = m_pointsToast->size();
    m_pointsToast->move(BubbleLook::clampToScreen(BubbleLook::aboveOrBelow(QRect(pos(), this->size()), size, 8), size));
    m_pointsToast->show();
    m_pointsToast->raise();
    noteSpoken(m_pointsToast, text);
    floatAway(group, this, m_pointsToast, 20, 600, 500);
}

void CharacterWidget::showGainToast(const QString& richText, const QString& color)
{
    if (richText.isEmpty())
        return;
    if (!m_gainToast) {
        m_gainToast = makeToast(this, QStringLiteral("gainToast"), true, true);
        m_gainToast->setTextFormat(Qt::RichText);
        addShadow(m_gainToast, 10, QColor(255, 214, 170, 200));
    }
    QSequentialAnimationGroup* group = restart(m_gainToastAnim, this, m_gainToast);
    m_gainToast->setText(richText);
    m_gainToast->setStyleSheet(applyBubbleFont(
        QStringLiteral("background: transparent; border: none; color: %1; font: bold 14px 'Microsoft YaHei';").arg(color)));
    m_gainToast->adjustSize();
    const QSize size = m_gainToast->size();
    int y;
    if (m_bubbleLabel && m_bubbleLabel->isVisible())
        y = m_bubbleLabel->y() - 4 - size.height();
    else if (m_lineBubble && m_lineBubble->isVisible())
        y = m_lineBubble->y() - 4 - size.height();
    else
        y = BubbleLook::aboveOrBelow(QRect(pos(), this->size()), size, 8).y();
    const QPoint spot(x() + (width() - size.width()) / 2, y);
    m_gainToast->move(BubbleLook::clampToScreen(spot, size));
    m_gainToast->show();
    m_gainToast->raise();
    BubbleLook::cutToPaintedPixels(m_gainToast);
    floatAway(group, this, m_gainToast, 20, 700, 600);
}

void CharacterWidget::showFoodGains(const FoodItem* food)
{
    if (!food)
        return;
    QStringList lines;
    if (food->satietyGain > 0)
        lines.append(QString::fromUtf8(Texts::PetGainSatiety).arg(food->satietyGain));
    if (food->energyGain > 0)
        lines.append(QString::fromUtf8(Texts::PetGainEnergy).arg(food->energyGain));
    if (food->moodGain > 0)
        lines.append(QString::fromUtf8(Texts::PetGainMood).arg(food->moodGain));
    showGainToast(lines.join(QStringLiteral("<br/>")), QLatin1String(GainColor));
}

void CharacterWidget::showGainLines(const QStringList& lines)
{
    QStringList spans;
    for (const QString& line : lines)
        spans.append(QStringLiteral("<span style=\"color:#ffe08a;\">%1</span>").arg(line.toHtmlEscaped()));
    showGainToast(spans.join(QStringLiteral("<br/>")), QLatin1String(GainColor));
}

void CharacterWidget::showMealStars(int stars)
{
    if (!isVisible())
        return;
    if (!m_starsBadge) {
        m_starsBadge = makeToast(this, QStringLiteral("starsBadge"), true, false);
        m_starsBadge->setStyleSheet(QStringLiteral(
            "color:#fff; border:1.5px solid #9C6B00; border-radius:12px;padding:3px 12px; font:bold 16px 'Microsoft "
            "YaHei';background:qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFD75A, stop:1 #F0A63A);"));
        addShadow(m_starsBadge, 18, QColor(255, 205, 90, 220));
    }
    QSequentialAnimationGroup* group = restart(m_starsAnim, this, m_starsBadge);
    m_starsBadge->setText(QString(stars >= 4 ? 3 : 2, QChar(0x2605)));
    m_starsBadge->adjustSize();
    int y = this->y() - m_starsBadge->height() - 6;
    if (m_nameLabel && m_nameLabel->isVisible())
        y -= m_nameLabel->height() + 4;
    if (m_foodCheckInBadge && m_foodCheckInBadge->isVisible())
        y -= m_foodCheckInBadge->height() + 4;
    if (y < 0)
        y = this->y() + height() + 6;
    m_starsBadge->move(x() + (width() - m_starsBadge->width()) / 2, y);
    m_starsBadge->show();
    m_starsBadge->raise();
    BubbleLook::cutToPaintedPixels(m_starsBadge);
    floatAway(group, this, m_starsBadge, 18, 700, 550);
}

void CharacterWidget::showFoodCheckIn(const QString& foodId)
{
    if (!m_foodCheckInButton)
        return;
    m_checkInFoodId = foodId;
    const QSize icon = m_foodCheckInButton->size();
    const QPoint spot(x() + width() + 8, y() + height() / 2 - icon.height() / 2);
    m_foodCheckInButton->move(BubbleLook::clampToScreen(spot, icon));
    m_foodCheckInButton->setWindowOpacity(0.0);
    m_foodCheckInButton->show();
    m_foodCheckInButton->raise();
    BubbleLook::cutToPaintedPixels(m_foodCheckInButton);
    const FoodItem* food = FoodCatalog::find(foodId);
    showFoodCheckInBadge(food ? food->name : foodId);
    fadeIn(m_foodCheckInButton);
    QTimer::singleShot(CheckInMs, this, [this] {
        m_foodCheckInButton->hide();
        if (m_foodCheckInBadge)
            m_foodCheckInBadge->hide();
    });
}

void CharacterWidget::showFoodCheckInBadge(const QString& name)
{
    if (name.isEmpty())
        return;
    if (!m_foodCheckInBadge) {
        m_foodCheckInBadge = makeToast(this, QStringLiteral("foodCheckInBadge"), true, false);
        m_foodCheckInBadge->setStyleSheet(QStringLiteral(
            "color:#fff; border:1.5px solid #9C6B00; border-radius:10px;padding:3px 12px; font:bold 13px 'Microsoft "
            "YaHei';background:qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFD75A, stop:1 #F0A63A);"));
        addShadow(m_foodCheckInBadge, 16, QColor(255, 205, 90, 200));
    }
    m_foodCheckInBadge->setText(name);
    m_foodCheckInBadge->adjustSize();
    int y = this->y() - m_foodCheckInBadge->height() - 4;
    if (m_nameLabel && m_nameLabel->isVisible())
        y -= m_nameLabel->height() + 4;
    if (y < 0)
        y = this->y() + height() + 4;
    m_foodCheckInBadge->move(x() + (width() - m_foodCheckInBadge->width()) / 2, y);
    m_foodCheckInBadge->setWindowOpacity(0.0);
    m_foodCheckInBadge->show();
    m_foodCheckInBadge->raise();
    BubbleLook::cutToPaintedPixels(m_foodCheckInBadge);
    fadeIn(m_foodCheckInBadge);
}

} // namespace Desktop
