#include "pets/PetSpeech.h"

#include "announce/AnnounceBoard.h"
#include "announce/AnnounceCard.h"
#include "announce/AnnounceStore.h"
#include "announce/LanFeedPanel.h"
#include "companion/DailyContentLibrary.h"
#include "companion/FoodCatalog.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "core/WebSearch.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "platform/OpenUrl.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"
#include "ui/PanelBackgroundPainter.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace Desktop {

namespace {
constexpr int LineBubbleMaxWidth = 300;
constexpr int QuoteMaxWidth = 320;
constexpr int DarkCardMaxWidth = 360;
constexpr int LightCardMaxWidth = 280;
constexpr int LineGap = 8;
constexpr int LineSlideMs = 600;
constexpr int LineBobMs = 5700;
constexpr int LineFadeMs = 500;
constexpr int LineBobPx = 6;
constexpr int QuoteGap = 16;
constexpr int CardBubbleMs = 3800;
constexpr int AnnounceGap = 12;
constexpr int AnnounceMs = 30000;
constexpr int FavoriteResetMs = 1500;
constexpr int RiddleFoldMs = 10000;
constexpr int ChipGap = 10;
constexpr int LetterGap = 4;
const char* const PicturePadding = "5px 10px";

// Translucent, so the rounded border shows the desktop round it; cut to its drawing when shown.
QLabel* makeBubbleWindow(QObject* owner, bool filtered)
{
    auto* label = new StyledLabel(nullptr, BubbleLook::FloatingFlags);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (filtered)
        label->installEventFilter(owner);
    return label;
}

void showRaised(QWidget* window)
{
    window->show();
    window->raise();
}

// A window of rounded shapes: only what it paints shows and takes the mouse.
void showCut(QWidget* window)
{
    showRaised(window);
    BubbleLook::cutToPaintedPixels(window);
}

// The two unread marks, letters from the server and from the LAN, differ only in colour.
QToolButton* makeUnreadMark(const QString& name, const char* colour, const char* hover)
{
    QToolButton* mark = BubbleLook::makeFloatingButton(name, true);
    mark->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: #fff; border: none; border-radius: 10px; "
                                       "font-size: 11px; font-weight: bold; padding: 3px 10px; }QToolButton:hover { "
                                       "background: %2; }")
                            .arg(QLatin1String(colour), QLatin1String(hover)));
    return mark;
}

void setUnreadCount(QToolButton* mark, int count)
{
    mark->setText(QString::fromUtf8(Texts::PetLetters).arg(count));
    mark->adjustSize();
}

QPropertyAnimation* makeAnimation(QObject* target, const QByteArray& property, int ms, QEasingCurve::Type curve)
{
    auto* a = new QPropertyAnimation(target, property);
    a->setDuration(ms);
    a->setEasingCurve(curve);
    return a;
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

QString readableTextColor(const QString& fallback)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return BubbleLook::readableTextColor(fallback, config->read(Core::Keys::bubbleTextColor),
                                         config->read(Core::Keys::bubbleBgGray));
}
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
    const QList<QWidget*> windows{m_bubbleLabel,  m_searchButton, m_favoriteButton, m_lineBubble, m_riddleCard,
                                  m_riddleChip,   m_riddleCloseButton, m_pointsToast, m_gainToast, m_starsBadge,
                                  m_foodCheckInButton, m_foodCheckInBadge, m_lanChip, m_letterButton};
    qDeleteAll(windows);
    delete m_announceCard;
    delete m_lanFeed;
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

// ---- The line bubble

void PetSpeech::showBubble(const QString& fullText, const QString& fullTitle)
{
    QString text = BubbleLook::boundedText(fullText);
    const QString title = BubbleLook::boundedText(fullTitle);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    hideRiddlePanel();
    hideBubbleWindow();
    if (m_bubbleHideTimer)
        m_bubbleHideTimer->stop();

    const QRect r = m_view.screenRect();
    if (m_announceCard && m_announceCard->isVisible()) {
        const QPoint below(r.x() + (r.width() - m_announceCard->width()) / 2, r.y() + r.height() + AnnounceGap);
        m_announceCard->move(BubbleLook::clampToScreen(below, m_announceCard->size()));
    }

    if (!m_lineBubble) {
        m_lineBubble = makeBubbleWindow(this, true);
        m_lineBubble->setObjectName(QStringLiteral("lineBubble"));
        m_lineBubble->setWordWrap(true);
        m_lineBubble->setMaximumWidth(LineBubbleMaxWidth);
    }
    if (!m_lineBubbleAnim)
        m_lineBubbleAnim = new QSequentialAnimationGroup(this);
    m_lineBubbleAnim->stop();
    m_lineBubbleAnim->clear();
    m_lineBubble->setWindowOpacity(1.0);

    const bool dark = config->read(Core::Keys::bubbleBgDark);
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding),
                                             dark ? QStringLiteral("#d9f2e4") : QStringLiteral("#25674a"));
    std::function<QString(const QString&)> titled;
    if (title.isEmpty()) {
        m_lineBubble->setTextFormat(Qt::PlainText);
    } else {
        const QString titleColor = !picture.isEmpty() && dark ? QStringLiteral("#ffb454") : QStringLiteral("#d98c00");
        m_lineBubble->setTextFormat(Qt::RichText);
        titled = [title, titleColor](const QString& body) {
            return QStringLiteral("<div style=\"font-size:12px; font-weight:700; color:%3;\">%1</div><div>%2</div>")
                .arg(title.toHtmlEscaped(), body.toHtmlEscaped(), titleColor);
        };
    }

    QString background = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f2fbf6, stop:1 #ddf2e9)");
    QString border = QStringLiteral("#a3d9bd");
    const WallpaperDef* skin = currentPanelSkin();
    const QColor accent = skin ? skinAccentColor(skin) : QColor();
    if (accent.isValid()) {
        background = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                         .arg(lightenColor(accent, 0.94).name(), lightenColor(accent, 0.86).name());
        border = lightenColor(accent, 0.55).name();
    }
    m_lineBubble->setStyleSheet(
        picture.isEmpty() ? applyBubbleFont(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 16px; "
                                                           "padding: 10px 16px; color: #25674a; font: 13px 'Microsoft YaHei'; "
                                                           "font-weight: 500;")
                                                .arg(background, border))
                          : picture);
    text = BubbleLook::fitLabel(m_lineBubble, text, BubbleLook::tallestBeside(r), titled);

    const QSize size = m_lineBubble->size();
    const QPoint end = BubbleLook::clampToScreen(BubbleLook::aboveOrBelow(r, size, LineGap), size);
    QScreen* screen = QGuiApplication::screenAt(end);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint start = screen ? BubbleLook::flyInStart(r, end, size, screen->availableGeometry()) : end;

    m_lineBubble->move(start);
    showCut(m_lineBubble);
    noteSpoken(m_lineBubble, title.isEmpty() ? text : text + QLatin1Char('\n') + title);

    QPropertyAnimation* slide = makeAnimation(m_lineBubble, "pos", LineSlideMs, QEasingCurve::OutCubic);
    slide->setStartValue(start);
    slide->setEndValue(end);
    QPropertyAnimation* bob = makeAnimation(m_lineBubble, "pos", LineBobMs, QEasingCurve::InOutSine);
    const QPoint raised = end - QPoint(0, LineBobPx);
    bob->setKeyValueAt(0.0, end);
    bob->setKeyValueAt(0.25, raised);
    bob->setKeyValueAt(0.5, end);
    bob->setKeyValueAt(0.75, raised);
    bob->setKeyValueAt(1.0, end);
    m_lineBubbleAnim->addAnimation(slide);
    m_lineBubbleAnim->addAnimation(bob);
    if (Platform::desktopComposites()) {
        QPropertyAnimation* fade = makeAnimation(m_lineBubble, "windowOpacity", LineFadeMs, QEasingCurve::InOutQuad);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        m_lineBubbleAnim->addAnimation(fade);
    }
    disconnect(m_lineBubbleAnim, &QAbstractAnimation::finished, this, nullptr);
    connect(m_lineBubbleAnim, &QAbstractAnimation::finished, this, [this] {
        m_lineBubble->hide();
        m_lineBubble->setWindowOpacity(1.0);
        restoreRiddleChip();
    });
    m_lineBubbleAnim->start();
}

// ---- The bubble window: quote, card and result bubbles

void PetSpeech::prepareBubbleLabel(int maxWidth)
{
    if (!m_bubbleLabel) {
        m_bubbleLabel = makeBubbleWindow(this, true);
        m_bubbleLabel->setObjectName(QStringLiteral("bubbleLabel"));
    }
    m_bubbleLabel->setWordWrap(true);
    m_bubbleLabel->setMinimumWidth(0);
    m_bubbleLabel->setMaximumWidth(maxWidth);
    if (!m_bubbleHideTimer) {
        m_bubbleHideTimer = new QTimer(this);
        m_bubbleHideTimer->setObjectName(QStringLiteral("bubbleHideTimer"));
        m_bubbleHideTimer->setSingleShot(true);
        connect(m_bubbleHideTimer, &QTimer::timeout, this, &PetSpeech::hideBubbles);
    }
}

void PetSpeech::showQuote(const QString& fullText, int durationMs, const QString& searchQuery,
                          const QString& favoriteText, int favoriteCategory)
{
    QString text = BubbleLook::boundedText(fullText);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    hideRiddlePanel();
    m_searchButton->hide();
    m_favoriteButton->hide();
    m_favoriteText.clear();

    prepareBubbleLabel(QuoteMaxWidth);
    m_bubbleLabel->setText(text);
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding), config->read(Core::Keys::bubbleBgDark)
                                                                                 ? QStringLiteral("#cfe3ff")
                                                                                 : QStringLiteral("#2c5aa0"));
    if (picture.isEmpty()) {
        const auto colours = skinColorPair(QStringLiteral("#eef4ff"), QStringLiteral("#7aa8e8"));
        m_bubbleLabel->setStyleSheet(applyBubbleFont(
            QStringLiteral("background: %1; border: 1.5px solid %2; border-radius: 10px; padding: 8px 14px; color: #2c5aa0; "
                           "font: 13px 'Microsoft YaHei'; font-weight: 500;")
                .arg(colours.first, colours.second)));
    } else {
        m_bubbleLabel->setStyleSheet(picture);
    }
    text = BubbleLook::fitLabel(m_bubbleLabel, text, BubbleLook::tallestBeside(m_view.screenRect()));

    if (!favoriteText.isEmpty()) {
        m_favoriteText = favoriteText;
        m_favoriteCategory = favoriteCategory;
        m_favoriteButton->setText(QString::fromUtf8(config->isFavorite(favoriteText) ? Texts::PetFavorited
                                                                                     : Texts::PetFavorite));
        m_favoriteButton->adjustSize();
    }

    const QRect r = m_view.screenRect();
    const QSize size = m_bubbleLabel->size();
    const int gap = m_favoriteText.isEmpty() ? QuoteGap : m_favoriteButton->height() + 24;
    QPoint spot(r.x() + (r.width() - size.width()) / 2, r.y() - gap - size.height());
    if (spot.y() < 0 || (m_lineBubble && m_lineBubble->isVisible()) || (m_announceCard && m_announceCard->isVisible()))
        spot.setY(r.y() + r.height() + LineGap);
    m_bubbleLabel->move(BubbleLook::clampToScreen(spot, size));
    showCut(m_bubbleLabel);
    noteSpoken(m_bubbleLabel, text);

    const QRect bubble = m_bubbleLabel->frameGeometry();
    if (!searchQuery.isEmpty()) {
        m_searchUrl = Core::webSearchUrl(searchQuery);
        m_searchButton->adjustSize();
        const QPoint link(bubble.x() + (bubble.width() - m_searchButton->width()) / 2, bubble.y() + bubble.height() + 2);
        m_searchButton->move(BubbleLook::clampToScreen(link, m_searchButton->size()));
        showRaised(m_searchButton);
        BubbleLook::cutToPaintedPixels(m_searchButton);
    }
    if (!m_favoriteText.isEmpty()) {
        const QRect under = m_searchButton->isVisible() ? m_searchButton->frameGeometry() : bubble;
        const QPoint button(bubble.x() + (bubble.width() - m_favoriteButton->width()) / 2, under.y() + under.height() + 4);
        m_favoriteButton->move(BubbleLook::clampToScreen(button, m_favoriteButton->size()));
        showRaised(m_favoriteButton);
        BubbleLook::cutToPaintedPixels(m_favoriteButton);
    }

    if (durationMs > 0)
        m_bubbleHideTimer->start(durationMs);
    else
        m_bubbleHideTimer->stop();
}

void PetSpeech::onFavoriteClicked()
{
    if (m_favoriteText.isEmpty())
        return;
    Core::ConfigManager::instance()->addFavorite(m_favoriteText, DailyContentLibrary::categoryName(m_favoriteCategory));
    m_favoriteButton->setText(QString::fromUtf8(Texts::PetFavorited));
    m_favoriteButton->adjustSize();
    if (m_bubbleLabel) {
        const QRect bubble = m_bubbleLabel->frameGeometry();
        const QPoint button(bubble.x() + (bubble.width() - m_favoriteButton->width()) / 2, bubble.y() + bubble.height() + 4);
        m_favoriteButton->move(BubbleLook::clampToScreen(button, m_favoriteButton->size()));
        BubbleLook::cutToPaintedPixels(m_favoriteButton);
    }
    QTimer::singleShot(FavoriteResetMs, this, [this] {
        m_favoriteButton->setText(QString::fromUtf8(Texts::PetFavorite));
        m_favoriteButton->adjustSize();
        m_favoriteButton->hide();
    });
}

void PetSpeech::onSearchClicked()
{
    if (!m_searchUrl.isEmpty())
        Platform::openUrl(m_searchUrl);
}

void PetSpeech::showCard(const QString& fullText, bool positive, int style)
{
    QString text = BubbleLook::boundedText(fullText);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool dark = config->read(Core::Keys::bubbleBgDark);
    hideRiddlePanel();
    m_favoriteButton->hide();
    m_favoriteText.clear();

    const bool darkStyle = style == 1;
    prepareBubbleLabel(darkStyle ? DarkCardMaxWidth : LightCardMaxWidth);
    m_bubbleLabel->setText(text);
    if (darkStyle) {
        const QString textColor = positive ? readableTextColor(dark ? QStringLiteral("#f0f0f0") : QStringLiteral("#2b2b2b"))
                                           : (dark ? QStringLiteral("#ffd08a") : QStringLiteral("#b26a00"));
        const QString picture = imageBubbleStyle(QLatin1String(PicturePadding), textColor);
        m_bubbleLabel->setStyleSheet(
            picture.isEmpty()
                ? applyBubbleFont(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3d45, "
                                                 "stop:1 #26282e); border: 1px solid #4b4f59; border-radius: 16px; "
                                                 "padding: 9px 16px; color: %1; font: 13px 'Microsoft YaHei'; font-weight: 500;")
                                      .arg(positive ? QStringLiteral("#ffffff") : QStringLiteral("#ffd08a")))
                : picture);
        m_bubbleLabel->ensurePolished();
        const int textWidth = QFontMetrics(m_bubbleLabel->font()).horizontalAdvance(text);
        m_bubbleLabel->setFixedWidth(std::min(textWidth + (picture.isEmpty() ? 40 : 54), DarkCardMaxWidth));
    } else if (config->bubbleBgImage() && QFileInfo::exists(config->bubbleBgImagePath())) {
        const QString textColor = positive ? (dark ? QStringLiteral("#9be6a4") : QStringLiteral("#2e7d32"))
                                           : readableTextColor(dark ? QStringLiteral("#f0f0f0") : QStringLiteral("#5a5a5a"));
        m_bubbleLabel->setStyleSheet(imageBubbleStyle(QLatin1String(PicturePadding), textColor));
    } else {
        const auto colours = skinColorPair(QStringLiteral("#ffffff"), QStringLiteral("#ececec"));
        const QString textColor = positive ? QStringLiteral("#2e7d32") : readableTextColor(QStringLiteral("#5a5a5a"));
        m_bubbleLabel->setStyleSheet(applyBubbleFont(
            QStringLiteral("background: %1; border: 1px solid %2; border-radius: 12px; padding: 8px 14px; color: %3; "
                           "font: 13px 'Microsoft YaHei';")
                .arg(colours.first, colours.second, textColor)));
    }
    text = BubbleLook::fitLabel(m_bubbleLabel, text, BubbleLook::tallestBeside(m_view.screenRect()));

    const QRect r = m_view.screenRect();
    const QSize size = m_bubbleLabel->size();
    QPoint spot = BubbleLook::aboveOrBelow(r, size, LineGap);
    if ((m_lineBubble && m_lineBubble->isVisible()) || (m_announceCard && m_announceCard->isVisible()))
        spot.setY(r.y() + r.height() + LineGap);
    m_bubbleLabel->move(BubbleLook::clampToScreen(spot, size));
    showCut(m_bubbleLabel);
    noteSpoken(m_bubbleLabel, text);
    m_bubbleHideTimer->start(CardBubbleMs);
}

void PetSpeech::showResult(const QString& fullText, bool ok)
{
    QString text = BubbleLook::boundedText(fullText);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool dark = config->read(Core::Keys::bubbleBgDark);
    hideRiddlePanel();
    m_favoriteButton->hide();
    m_favoriteText.clear();

    prepareBubbleLabel(QuoteMaxWidth);
    m_bubbleLabel->setMinimumWidth(0);
    m_bubbleLabel->setMaximumWidth(QuoteMaxWidth);
    m_bubbleLabel->setText(text);
    QFont font = m_bubbleLabel->font();
    font.setFamily(config->read(Core::Keys::bubbleFontFamily));
    m_bubbleLabel->setFont(font);
    const QString pictureColor = ok ? (dark ? QStringLiteral("#9be6a4") : QStringLiteral("#2e7d32"))
                                    : (dark ? QStringLiteral("#ff9a9a") : QStringLiteral("#c62828"));
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding), pictureColor);
    m_bubbleLabel->setStyleSheet(
        picture.isEmpty()
            ? applyBubbleFont(QStringLiteral("background: %1; border: 1.5px solid %2; border-radius: 10px; padding: 10px 16px; "
                                             "color: %3; font: 13px 'Microsoft YaHei'; font-weight: 500;")
                                  .arg(QStringLiteral("#ffffff"), ok ? QStringLiteral("#4caf50") : QStringLiteral("#ef5350"),
                                       ok ? QStringLiteral("#2e7d32") : QStringLiteral("#c62828")))
            : picture);
    text = BubbleLook::fitLabel(m_bubbleLabel, text, BubbleLook::tallestBeside(m_view.screenRect()));

    const QWidget* pet = m_view.petWindow();
    const QPoint g = pet->pos();
    const QSize size = m_bubbleLabel->size();
    QPoint spot(g.x() + (pet->width() - size.width()) / 2, g.y() - LineGap - size.height());
    if (g.y() < size.height() + 20)
        spot.setY(g.y() + pet->height() + LineGap);
    m_bubbleLabel->move(BubbleLook::clampToScreen(spot, size));
    showCut(m_bubbleLabel);
    noteSpoken(m_bubbleLabel, text);
    m_bubbleHideTimer->start(BubbleLook::resultBubbleMs(text));
}

void PetSpeech::hideBubbleWindow()
{
    if (m_bubbleLabel)
        m_bubbleLabel->hide();
    m_searchButton->hide();
    m_favoriteButton->hide();
}

void PetSpeech::hideBubbles()
{
    hideBubbleWindow();
    restoreRiddleChip();
}

// ---- The riddle card

void PetSpeech::showRiddle(const QString& text)
{
    m_riddleText = text;
    m_riddleOpen = true;
    // The riddle takes the place of the bubble before it; a search link left under the card would
    // look like the riddle's own.
    hideBubbleWindow();
    if (!m_riddleCard) {
        m_riddleCard = makeBubbleWindow(this, true);
        m_riddleCard->setObjectName(QStringLiteral("riddleCard"));
        m_riddleCard->setWordWrap(true);
        m_riddleCard->setMaximumWidth(QuoteMaxWidth);

        m_riddleChip = makeBubbleWindow(this, true);
        m_riddleChip->setObjectName(QStringLiteral("riddleChip"));
        m_riddleChip->setAttribute(Qt::WA_TranslucentBackground);
        m_riddleChip->setMinimumSize(40, 44);
        m_riddleChip->setCursor(Qt::PointingHandCursor);
        m_riddleChip->setToolTip(QString::fromUtf8(Texts::PetRiddleChipTip));
        m_riddleChip->setStyleSheet(QStringLiteral(
            "background: transparent; color: #7aa8e8;font: 18px 'Microsoft YaHei'; font-weight: bold;"));

        m_riddleCloseButton = BubbleLook::makeFloatingButton(QStringLiteral("riddleClose"), true);
        m_riddleCloseButton->setFixedSize(20, 20);
        m_riddleCloseButton->setToolTip(QString::fromUtf8(Texts::PetRiddleCloseTip));
        m_riddleCloseButton->setText(QStringLiteral("×"));
        m_riddleCloseButton->setStyleSheet(QStringLiteral(
            "QToolButton { background: transparent; border: none; color: #8aa8d8;font-size: 14px; font-weight: bold; }"
            "QToolButton:hover { color: #c0392b; }"));
        connect(m_riddleCloseButton, &QToolButton::clicked, this, &PetSpeech::closeRiddle);

        m_riddleTimer = new QTimer(this);
        m_riddleTimer->setSingleShot(true);
        connect(m_riddleTimer, &QTimer::timeout, this, &PetSpeech::collapseRiddle);
    }
    expandRiddle();
}

void PetSpeech::expandRiddle()
{
    m_riddleExpanded = true;
    m_riddleTimer->stop();
    m_riddleChip->hide();
    m_riddleCard->setStyleSheet(applyBubbleFont(QStringLiteral(
        "background: #eef4ff; border: 1.5px solid #7aa8e8; border-radius: 18px;padding: 8px 14px; color: #2c5aa0; "
        "font: 13px 'Microsoft YaHei'; font-weight: 500;")));
    placeRiddle();
    m_riddleTimer->start(RiddleFoldMs);
}

void PetSpeech::collapseRiddle()
{
    m_riddleExpanded = false;
    m_riddleTimer->stop();
    m_riddleCloseButton->hide();
    m_riddleCard->hide();
    m_riddleChip->setText(QStringLiteral("?"));
    placeRiddle();
}

void PetSpeech::closeRiddle()
{
    m_riddleTimer->stop();
    m_riddleCard->hide();
    m_riddleChip->hide();
    m_riddleCloseButton->hide();
    m_riddleText.clear();
    m_riddleOpen = false;
    m_riddleExpanded = false;
    emit riddleClosed();
}

void PetSpeech::dropRiddle()
{
    m_riddleText.clear();
    m_riddleOpen = false;
    hideRiddlePanel();
}

void PetSpeech::hideRiddlePanel()
{
    if (!m_riddleCard)
        return;
    m_riddleTimer->stop();
    m_riddleExpanded = false;
    m_riddleCard->hide();
    m_riddleChip->hide();
    m_riddleCloseButton->hide();
}

void PetSpeech::placeRiddle()
{
    QLabel* form = m_riddleExpanded ? m_riddleCard : m_riddleChip;
    if (m_riddleExpanded)
        BubbleLook::fitLabel(form, BubbleLook::boundedText(m_riddleText), BubbleLook::tallestBeside(windowRect(m_view.petWindow())));
    else
        form->adjustSize();
    moveRiddle(form);
    showCut(form);
    if (m_riddleExpanded) {
        showRaised(m_riddleCloseButton);
        BubbleLook::cutToPaintedPixels(m_riddleCloseButton);
    } else {
        m_riddleCloseButton->hide();
    }
}

void PetSpeech::moveRiddle(QLabel* form)
{
    const QPoint spot = BubbleLook::aboveOrBelow(windowRect(m_view.petWindow()), form->size(), LineGap);
    form->move(BubbleLook::clampToScreen(spot, form->size()));
    m_riddleCloseButton->move(form->x() + form->width() - 22, form->y() + 2);
}

void PetSpeech::restoreRiddleChip()
{
    if (!m_riddleCard || !m_riddleOpen || m_riddleCard->isVisible() || m_riddleChip->isVisible())
        return;
    if ((m_lineBubble && m_lineBubble->isVisible()) || (m_announceCard && m_announceCard->isVisible()))
        return;
    m_riddleExpanded = false;
    m_riddleCard->hide();
    m_riddleCloseButton->hide();
    m_riddleChip->setText(QStringLiteral("?"));
    placeRiddle();
}

// ---- Announcements, LAN messages and their unread marks

void PetSpeech::showAnnounceCard(const QString& type, const QString& text, const QByteArray& image)
{
    if (!Core::ConfigManager::instance()->read(Core::Keys::announceEnabled))
        return;
    if (!m_announceCard) {
        m_announceCard = new Ui::AnnounceCard();
        m_announceCard->setObjectName(QStringLiteral("announceCard"));
    }
    const QRect r = m_view.screenRect();
    m_announceCard->setAnnouncement(QString::fromUtf8(Texts::PetAnnounceTitle), type, BubbleLook::boundedText(text), image,
                                    BubbleLook::tallestBeside(r));
    const QSize size = m_announceCard->size();
    QPoint spot = BubbleLook::aboveOrBelow(r, size, AnnounceGap);
    if (m_lineBubble && m_lineBubble->isVisible())
        spot.setY(r.y() + r.height() + AnnounceGap);
    m_announceCard->move(BubbleLook::clampToScreen(spot, size));
    showRaised(m_announceCard);
    m_announceCard->setAutoHide(AnnounceMs);
}

void PetSpeech::showLanFeed(const QString& text, const QByteArray& image)
{
    if (!Core::ConfigManager::instance()->read(Core::Keys::lanAnnounceEnabled))
        return;
    if (!m_lanFeed) {
        m_lanFeed = new Ui::LanFeedPanel();
        m_lanFeed->setObjectName(QStringLiteral("lanFeed"));
        const auto hideChip = [this] {
            if (m_lanChip)
                m_lanChip->hide();
        };
        connect(m_lanFeed, &Ui::LanFeedPanel::feedClosed, this, hideChip);
        connect(m_lanFeed, &Ui::LanFeedPanel::feedIdleHidden, this, hideChip);
    }
    const bool wasHidden = m_lanFeed->addMessage(text, image);
    if (wasHidden && m_lanFeed->shownOnce()) {
        updateLanChip();
        return;
    }
    openLanFeed();
}

void PetSpeech::openLanFeed()
{
    placeNear(m_lanFeed, m_view.petWindow());
    m_lanFeed->showFeed();
    if (m_lanChip)
        m_lanChip->hide();
}

void PetSpeech::updateLanChip()
{
    if (!m_lanFeed || m_lanFeed->pendingWhileHidden() <= 0) {
        if (m_lanChip)
            m_lanChip->hide();
        return;
    }
    if (!m_lanChip) {
        m_lanChip = makeUnreadMark(QStringLiteral("lanChip"), "#EC6684", "#A63E54");
        connect(m_lanChip, &QToolButton::clicked, this, &PetSpeech::openLanFeed);
    }
    setUnreadCount(m_lanChip, m_lanFeed->pendingWhileHidden());
    placeLanChip();
    showCut(m_lanChip);
}

void PetSpeech::placeLanChip()
{
    if (!m_lanChip)
        return;
    const QWidget* pet = m_view.petWindow();
    const QPoint spot(pet->x() + (pet->width() - m_lanChip->width()) / 2, pet->y() + pet->height() + ChipGap);
    m_lanChip->move(BubbleLook::clampToScreen(spot, m_lanChip->size()));
}

void PetSpeech::updateLetterButton()
{
    const int unread = Core::AnnounceStore::instance()->unreadCount();
    if (unread <= 0 || !m_view.petWindow()->isVisible()) {
        if (m_letterButton)
            m_letterButton->hide();
        return;
    }
    if (!m_letterButton) {
        m_letterButton = makeUnreadMark(QStringLiteral("letterButton"), "#FF3B30", "#D62B21");
        connect(m_letterButton, &QToolButton::clicked, this, [] { Ui::AnnounceBoard::showBoard(); });
    }
    setUnreadCount(m_letterButton, unread);
    placeLetterButton();
    showCut(m_letterButton);
}

void PetSpeech::placeLetterButton()
{
    if (!m_letterButton)
        return;
    const QWidget* pet = m_view.petWindow();
    const QPoint spot(pet->x() + pet->width() - m_letterButton->width(), pet->y() - m_letterButton->height() - LetterGap);
    m_letterButton->move(BubbleLook::clampToScreen(spot, m_letterButton->size()));
}



namespace {
constexpr int CameraIconPaintPx = 40;
constexpr int CameraIconShownPx = 24;
constexpr int CheckInButtonPx = 28;
constexpr int CheckInMs = 3000;
constexpr int CheckInFadeMs = 180;
constexpr int PhotoCardWidth = 480;
constexpr int PhotoCardHeight = 640;
const char* const GainColor = "#ffc63d";

QLabel* makeToast(QObject* owner, const QString& name, bool translucent, bool filtered)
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

// ---- Toasts and badges

void PetSpeech::showPoints(int points)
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
        m_gainToast = makeToast(this, QStringLiteral("gainToast"), true, true);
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
        m_starsBadge = makeToast(this, QStringLiteral("starsBadge"), true, false);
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
        m_foodCheckInBadge = makeToast(this, QStringLiteral("foodCheckInBadge"), true, false);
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

void PetSpeech::raiseRiddleChip()
{
    if (m_riddleChip && m_riddleChip->isVisible())
        m_riddleChip->raise();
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

// A click on a bubble or a toast puts it away; on the riddle card it folds, unfolds or (right
// button) closes it.
bool PetSpeech::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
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
