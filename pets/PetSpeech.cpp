#include "pets/PetSpeech.h"

#include "announce/AnnounceCard.h"
#include "announce/AnnounceStore.h"
#include "announce/LanFeedPanel.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "ui/BubbleLook.h"
#include "ui/PanelBackgroundPainter.h"

#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QToolButton>

namespace Desktop {

namespace PetSpeechShared {

QLabel* makeBubbleWindow(QObject* owner)
{
    auto* label = new StyledLabel(nullptr, BubbleLook::FloatingFlags);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(owner);
    return label;
}

void showRaised(QWidget* window)
{
    window->show();
    window->raise();
}

void showCut(QWidget* window)
{
    showRaised(window);
    BubbleLook::cutToPaintedPixels(window);
}

QRect windowRect(const QWidget* window)
{
    return QRect(window->pos(), window->size());
}

void placeNear(Ui::LanFeedPanel* feed, const QWidget* pet)
{
    feed->placeNear(pet->pos(), pet->width(), pet->height());
}

QString applyBubbleFont(const QString& styleSheet)
{
    return BubbleLook::withFontFamily(styleSheet, Core::ConfigManager::instance()->read(Core::Keys::bubbleFontFamily));
}

QString imageBubbleStyle(const QString& padding, const QString& textColor)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->bubbleBgImage())
        return QString();
    const QString picture = config->bubbleBgImagePath();
    if (!QFileInfo::exists(picture))
        return QString();
    return applyBubbleFont(QStringLiteral("background: #ffffff; border: 14px solid transparent; border-image: url(\"%1\") "
                                          "14 14 14 14 stretch stretch; padding: %2; color: %3; font: 13px 'Microsoft YaHei';")
                               .arg(picture, padding, textColor));
}

QPair<QString, QString> skinColorPair(const QString& first, const QString& second)
{
    const WallpaperDef* skin = currentPanelSkin();
    const QColor accent = skin ? skinAccentColor(skin) : QColor();
    if (!accent.isValid())
        return {first, second};
    return {lightenColor(accent, 0.92).name(), lightenColor(accent, 0.62).name()};
}

} // namespace PetSpeechShared

using namespace PetSpeechShared;

namespace {
constexpr int CameraIconPaintPx = 40;
constexpr int CameraIconShownPx = 24;
constexpr int CheckInButtonPx = 28;
} // namespace

PetSpeech::PetSpeech(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
    makeToolButtons();
    connect(Core::AnnounceStore::instance(), &Core::AnnounceStore::changed, this, &PetSpeech::updateLetterButton);
}

PetSpeech::~PetSpeech()
{
    qDeleteAll(besidePet());
    delete m_letterButton;
}

QList<QWidget*> PetSpeech::besidePet() const
{
    return {m_bubbleLabel,       m_searchButton, m_favoriteButton, m_lineBubble, m_riddleCard, m_riddleChip,
            m_riddleCloseButton, m_announceCard, m_lanFeed,        m_lanChip,    m_pointsToast, m_gainToast,
            m_starsBadge,        m_foodCheckInButton, m_foodCheckInBadge};
}

void PetSpeech::noteSpoken(QWidget* window, const QString& plainText)
{
    m_lastSpeechMs = Core::Clock::elapsedMs();
    m_lastSpokenWindow = window;
    m_lastSpokenText = plainText;
}

QString PetSpeech::bubbleText() const
{
    return m_lastSpokenWindow && m_lastSpokenWindow->isVisible() ? m_lastSpokenText : QString();
}

// ---- Tool buttons

void PetSpeech::makeToolButtons()
{
    m_searchButton = BubbleLook::makeFloatingButton(QStringLiteral("searchButton"), true);
    m_searchButton->setText(QString::fromUtf8(Texts::PetSearchLink));
    m_searchButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; color: #1e6fd9;font: 12px 'Microsoft YaHei'; "
        "text-decoration: underline; }QToolButton:hover { color: #0b4ea2; }"));
    connect(m_searchButton, &QToolButton::clicked, this, &PetSpeech::onSearchClicked);

    m_favoriteButton = BubbleLook::makeFloatingButton(QStringLiteral("favoriteButton"), true);
    m_favoriteButton->setText(QString::fromUtf8(Texts::PetFavorite));
    m_favoriteButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #ffe3e8; border: none; border-radius: 12px; color: #e05060; font: 13px "
        "'Microsoft YaHei'; font-weight: 500; padding: 4px 12px; }QToolButton:hover { background: #ffd0d8; color: #c03040; }"));
    connect(m_favoriteButton, &QToolButton::clicked, this, &PetSpeech::onFavoriteClicked);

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
    connect(m_foodCheckInButton, &QToolButton::clicked, this, &PetSpeech::foodCheckIn);

    for (QWidget* button : std::initializer_list<QWidget*>{m_searchButton, m_favoriteButton, m_foodCheckInButton})
        button->installEventFilter(this);
}

QPixmap PetSpeech::paintCameraIcon(int size)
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

// ---- Busy states and the pet window

bool PetSpeech::bubbleShown() const
{
    return m_bubbleLabel && m_bubbleLabel->isVisible();
}

const char* PetSpeech::busyReason() const
{
    if (bubbleShown())
        return "bubble";
    if (m_lineBubble && m_lineBubble->isVisible())
        return "reminder";
    if (m_announceCard && m_announceCard->isVisible())
        return "card";
    if (m_riddleCard && m_riddleCard->isVisible())
        return "riddle";
    return nullptr;
}

void PetSpeech::followPet()
{
    if (m_lanFeed && m_lanFeed->isVisible())
        placeNear(m_lanFeed, m_view.petWindow());
    if (m_lanChip && m_lanChip->isVisible())
        placeLanChip();
    if (m_riddleCard && (m_riddleCard->isVisible() || m_riddleChip->isVisible()))
        moveRiddle(m_riddleExpanded ? m_riddleCard : m_riddleChip);
    placeLetterButton();
}

void PetSpeech::hideWithPet()
{
    for (QWidget* window : std::initializer_list<QWidget*>{m_letterButton, m_bubbleLabel, m_favoriteButton, m_foodCheckInButton}) {
        if (window)
            window->hide();
    }
    hideRiddlePanel();
}

// A window of the speech that shows, hides, moves or resizes places the letter badge anew. A click
// on a bubble or a toast puts it away; on the riddle card it folds, unfolds or (right button)
// closes it.
bool PetSpeech::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (m_letterButton && m_letterButton->isVisible())
            placeLetterButton();
        return QObject::eventFilter(watched, event);
    case QEvent::MouseButtonPress:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_bubbleLabel) {
        hideBubbles();
        return true;
    }
    if (watched == m_lineBubble) {
        m_lineBubbleAnim->stop();
        m_lineBubble->hide();
        restoreRiddleChip();
        return true;
    }
    const auto dropToast = [](QSequentialAnimationGroup* group, QLabel* toast) {
        if (group)
            group->stop();
        toast->hide();
        toast->setWindowOpacity(1.0);
    };
    if (watched == m_pointsToast) {
        dropToast(m_pointsToastAnim, m_pointsToast);
        return true;
    }
    if (watched == m_gainToast) {
        dropToast(m_gainToastAnim, m_gainToast);
        return true;
    }
    if (watched == m_riddleCard || watched == m_riddleChip) {
        if (m_riddleOpen) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                closeRiddle();
            else if (m_riddleExpanded)
                collapseRiddle();
            else
                expandRiddle();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Desktop
