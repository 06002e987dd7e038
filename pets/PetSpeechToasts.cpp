#include "pets/PetSpeech.h"

#include "companion/FoodCatalog.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QToolButton>

namespace Desktop {

using namespace PetSpeechShared;

namespace {
constexpr int CheckInMs = 3000;
constexpr int CheckInFadeMs = 180;
constexpr int PhotoCardWidth = 480;
constexpr int PhotoCardHeight = 640;
const char* const GainColor = "#ffc63d";

QLabel* makeToast(QObject* owner, const QString& name, bool translucent)
{
    QLabel* label = translucent ? new StyledLabel(nullptr, BubbleLook::FloatingFlags) : new QLabel(nullptr, BubbleLook::FloatingFlags);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (translucent)
        label->setAttribute(Qt::WA_TranslucentBackground);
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
void floatAway(QSequentialAnimationGroup* group, QObject* owner, QLabel* label, int risePx, int riseMs,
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

QSequentialAnimationGroup* restart(QSequentialAnimationGroup*& group, QObject* owner, QLabel* label)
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

// ---- Toasts and badges

void PetSpeech::showPoints(int points)
{
    if (!m_pointsToast)
        m_pointsToast = makeToast(this, QStringLiteral("pointsToast"), false);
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
    m_pointsToast->move(BubbleLook::clampToScreen(BubbleLook::aboveOrBelow(windowRect(m_view.petWindow()), size, 8), size));
    m_pointsToast->show();
    m_pointsToast->raise();
    noteSpoken(m_pointsToast, text);
    floatAway(group, this, m_pointsToast, 20, 600, 500);
}

void PetSpeech::showGainToast(const QString& richText, const QString& color)
{
    if (richText.isEmpty())
        return;
    if (!m_gainToast) {
        m_gainToast = makeToast(this, QStringLiteral("gainToast"), true);
        m_gainToast->setTextFormat(Qt::RichText);
        addShadow(m_gainToast, 10, QColor(255, 214, 170, 200));
    }
    QSequentialAnimationGroup* group = restart(m_gainToastAnim, this, m_gainToast);
    m_gainToast->setText(richText);
    m_gainToast->setStyleSheet(applyBubbleFont(
        QStringLiteral("background: transparent; border: none; color: %1; font: bold 14px 'Microsoft YaHei';").arg(color)));
    m_gainToast->adjustSize();
    const QWidget* pet = m_view.petWindow();
    const QSize size = m_gainToast->size();
    int y;
    if (m_bubbleLabel && m_bubbleLabel->isVisible())
        y = m_bubbleLabel->y() - 4 - size.height();
    else if (m_lineBubble && m_lineBubble->isVisible())
        y = m_lineBubble->y() - 4 - size.height();
    else
        y = BubbleLook::aboveOrBelow(windowRect(pet), size, 8).y();
    const QPoint spot(pet->x() + (pet->width() - size.width()) / 2, y);
    m_gainToast->move(BubbleLook::clampToScreen(spot, size));
    m_gainToast->show();
    m_gainToast->raise();
    BubbleLook::cutToPaintedPixels(m_gainToast);
    floatAway(group, this, m_gainToast, 20, 700, 600);
}

void PetSpeech::showFoodGains(const FoodItem* food)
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

void PetSpeech::showGainLines(const QStringList& lines)
{
    QStringList spans;
    for (const QString& line : lines)
        spans.append(QStringLiteral("<span style=\"color:#ffe08a;\">%1</span>").arg(line.toHtmlEscaped()));
    showGainToast(spans.join(QStringLiteral("<br/>")), QLatin1String(GainColor));
}

void PetSpeech::showMealStars(int stars)
{
    const QWidget* pet = m_view.petWindow();
    if (!pet->isVisible())
        return;
    if (!m_starsBadge) {
        m_starsBadge = makeToast(this, QStringLiteral("starsBadge"), true);
        m_starsBadge->setStyleSheet(QStringLiteral(
            "color:#fff; border:1.5px solid #9C6B00; border-radius:12px;padding:3px 12px; font:bold 16px 'Microsoft "
            "YaHei';background:qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFD75A, stop:1 #F0A63A);"));
        addShadow(m_starsBadge, 18, QColor(255, 205, 90, 220));
    }
    QSequentialAnimationGroup* group = restart(m_starsAnim, this, m_starsBadge);
    m_starsBadge->setText(QString(stars >= 4 ? 3 : 2, QChar(0x2605)));
    m_starsBadge->adjustSize();
    int y = pet->y() - m_starsBadge->height() - 6;
    const QWidget* name = m_view.nameTag();
    if (name && name->isVisible())
        y -= name->height() + 4;
    if (m_foodCheckInBadge && m_foodCheckInBadge->isVisible())
        y -= m_foodCheckInBadge->height() + 4;
    if (y < 0)
        y = pet->y() + pet->height() + 6;
    m_starsBadge->move(pet->x() + (pet->width() - m_starsBadge->width()) / 2, y);
    m_starsBadge->show();
    m_starsBadge->raise();
    BubbleLook::cutToPaintedPixels(m_starsBadge);
    floatAway(group, this, m_starsBadge, 18, 700, 550);
}

void PetSpeech::showFoodCheckIn(const QString& foodId)
{
    if (!m_foodCheckInButton)
        return;
    m_checkInFoodId = foodId;
    const QWidget* pet = m_view.petWindow();
    const QSize icon = m_foodCheckInButton->size();
    const QPoint spot(pet->x() + pet->width() + 8, pet->y() + pet->height() / 2 - icon.height() / 2);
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

void PetSpeech::showFoodCheckInBadge(const QString& name)
{
    if (name.isEmpty())
        return;
    if (!m_foodCheckInBadge) {
        m_foodCheckInBadge = makeToast(this, QStringLiteral("foodCheckInBadge"), true);
        m_foodCheckInBadge->setStyleSheet(QStringLiteral(
            "color:#fff; border:1.5px solid #9C6B00; border-radius:10px;padding:3px 12px; font:bold 13px 'Microsoft "
            "YaHei';background:qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #FFD75A, stop:1 #F0A63A);"));
        addShadow(m_foodCheckInBadge, 16, QColor(255, 205, 90, 200));
    }
    m_foodCheckInBadge->setText(name);
    m_foodCheckInBadge->adjustSize();
    const QWidget* pet = m_view.petWindow();
    int y = pet->y() - m_foodCheckInBadge->height() - 4;
    const QWidget* tag = m_view.nameTag();
    if (tag && tag->isVisible())
        y -= tag->height() + 4;
    if (y < 0)
        y = pet->y() + pet->height() + 4;
    m_foodCheckInBadge->move(pet->x() + (pet->width() - m_foodCheckInBadge->width()) / 2, y);
    m_foodCheckInBadge->setWindowOpacity(0.0);
    m_foodCheckInBadge->show();
    m_foodCheckInBadge->raise();
    BubbleLook::cutToPaintedPixels(m_foodCheckInBadge);
    fadeIn(m_foodCheckInBadge);
}

void PetSpeech::foodCheckIn()
{
    m_foodCheckInButton->hide();
    const FoodItem* food = FoodCatalog::find(m_checkInFoodId);
    if (!food)
        return;
    const bool premium = FoodCatalog::isPremium(*food);
    const QImage card = paintPetPhotoCard(m_view.photo(), food->name, premium, PhotoCardWidth, PhotoCardHeight);
    auto* dialog = new ShareDialog(card, QString::fromUtf8(Texts::PetFoodCheckIn), QString(), m_view.petWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace Desktop
