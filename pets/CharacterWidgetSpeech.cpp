#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "announce/AnnounceBoard.h"
#include "announce/AnnounceCard.h"
#include "announce/AnnounceStore.h"
#include "announce/LanFeedPanel.h"
#include "companion/DailyContentLibrary.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "core/WebSearch.h"
#include "pets/CompanionHub.h"
#include "pets/NestWidget.h"
#include "pets/PetsTexts.h"
#include "platform/OpenUrl.h"
#include "platform/PetWindowFlags.h"
#include "ui/BubbleLook.h"
#include "ui/PanelBackgroundPainter.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace Desktop {

// ---- Speaking budget

bool CharacterWidget::tryCast(const QString& lineKey, bool important)
{
    if (!important && m_config && !m_config->canSpeak()) {
        logInfo(LogCategory::Cast, QStringLiteral("speak off, skip %1").arg(lineKey));
        return false;
    }
    if (!hasSlot())
        return false;
    return CompanionHub::instance()->castLine(m_slotId, lineKey, important);
}

// ---- Bubble windows and their look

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
QLabel* makeBubbleWindow(CharacterWidget* owner, bool filtered)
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
} // namespace

QRect CharacterWidget::petScreenRect() const
{
    if (m_atHome && m_nest)
        return m_nest->frameGeometry();
    return QRect(pos(), size());
}

QString CharacterWidget::applyBubbleFont(const QString& styleSheet) const
{
    return BubbleLook::withFontFamily(styleSheet, Core::ConfigManager::instance()->bubbleFontFamily());
}

QString CharacterWidget::imageBubbleStyle(const QString& padding, const QString& textColor) const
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

QPair<QString, QString> CharacterWidget::skinColorPair(const QString& first, const QString& second) const
{
    const WallpaperDef* skin = currentPanelSkin();
    const QColor accent = skin ? skinAccentColor(skin) : QColor();
    if (!accent.isValid())
        return {first, second};
    return {lightenColor(accent, 0.92).name(), lightenColor(accent, 0.62).name()};
}

QString CharacterWidget::readableTextColor(const QString& fallback) const
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return BubbleLook::readableTextColor(fallback, config->bubbleTextColor(), config->bubbleBgGray());
}

void CharacterWidget::noteSpoken(QWidget* window, const QString& plainText)
{
    m_lastSpeechMs = Core::Clock::elapsedMs();
    m_lastSpokenWindow = window;
    m_lastSpokenText = plainText;
}

QString CharacterWidget::bubbleText() const
{
    return m_lastSpokenWindow && m_lastSpokenWindow->isVisible() ? m_lastSpokenText : QString();
}

// ---- The line bubble

void CharacterWidget::showBubble(const QString& text, const QString& title)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    hideRiddlePanel();
    hideBubbleWindow();
    if (m_bubbleHideTimer)
        m_bubbleHideTimer->stop();

    const QRect r = petScreenRect();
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

    const bool dark = config->bubbleBgDark();
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding),
                                             dark ? QStringLiteral("#d9f2e4") : QStringLiteral("#25674a"));
    if (title.isEmpty()) {
        m_lineBubble->setTextFormat(Qt::PlainText);
        m_lineBubble->setText(text);
    } else {
        const QString titleColor = !picture.isEmpty() && dark ? QStringLiteral("#ffb454") : QStringLiteral("#d98c00");
        m_lineBubble->setTextFormat(Qt::RichText);
        m_lineBubble->setText(QStringLiteral("<div style=\"font-size:12px; font-weight:700; color:%3;\">%1</div><div>%2</div>")
                                  .arg(title.toHtmlEscaped(), text.toHtmlEscaped(), titleColor));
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
    m_lineBubble->adjustSize();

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

void CharacterWidget::prepareBubbleLabel(int maxWidth)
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
        m_bubbleHideTimer->setSingleShot(true);
        connect(m_bubbleHideTimer, &QTimer::timeout, this, &CharacterWidget::hideBubbles);
    }
}

void CharacterWidget::showQuoteBubble(const QString& text, int durationMs, const QString& searchQuery,
                                      const QString& favoriteText, int favoriteCategory)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    hideRiddlePanel();
    m_searchButton->hide();
    m_favoriteButton->hide();
    m_favoriteText.clear();

    prepareBubbleLabel(QuoteMaxWidth);
    m_bubbleLabel->setText(text);
    const QString picture = imageBubbleStyle(QLatin1String(PicturePadding), config->bubbleBgDark()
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
    m_bubbleLabel->adjustSize();

    if (!favoriteText.isEmpty()) {
        m_favoriteText = favoriteText;
        m_favoriteCategory = favoriteCategory;
        m_favoriteButton->setText(QString::fromUtf8(config->isFavorite(favoriteText) ? Texts::PetFavorited
                                                                                     : Texts::PetFavorite));
        m_favoriteButton->adjustSize();
    }

    const QRect r = petScreenRect();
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

void CharacterWidget::onFavoriteClicked()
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

void CharacterWidget::onSearchClicked()
{
    if (!m_searchUrl.isEmpty())
        Platform::openUrl(m_searchUrl);
}

void CharacterWidget::showCardBubble(const QString& text, bool positive, int style)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool dark = config->bubbleBgDark();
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
    m_bubbleLabel->adjustSize();

    const QRect r = petScreenRect();
    const QSize size = m_bubbleLabel->size();
    QPoint spot = BubbleLook::aboveOrBelow(r, size, LineGap);
    if ((m_lineBubble && m_lineBubble->isVisible()) || (m_announceCard && m_announceCard->isVisible()))
        spot.setY(r.y() + r.height() + LineGap);
    m_bubbleLabel->move(BubbleLook::clampToScreen(spot, size));
    showCut(m_bubbleLabel);
    noteSpoken(m_bubbleLabel, text);
    m_bubbleHideTimer->start(CardBubbleMs);
}

void CharacterWidget::showResultBubble(const QString& text, bool ok)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool dark = config->bubbleBgDark();
    hideRiddlePanel();
    m_favoriteButton->hide();
    m_favoriteText.clear();

    prepareBubbleLabel(QuoteMaxWidth);
    m_bubbleLabel->setMinimumWidth(0);
    m_bubbleLabel->setMaximumWidth(QuoteMaxWidth);
    m_bubbleLabel->setText(text);
    QFont font = m_bubbleLabel->font();
    font.setFamily(config->bubbleFontFamily());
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
    m_bubbleLabel->adjustSize();

    const QPoint g = pos();
    const QSize size = m_bubbleLabel->size();
    QPoint spot(g.x() + (width() - size.width()) / 2, g.y() - LineGap - size.height());
    if (g.y() < size.height() + 20)
        spot.setY(g.y() + height() + LineGap);
    m_bubbleLabel->move(BubbleLook::clampToScreen(spot, size));
    showCut(m_bubbleLabel);
    noteSpoken(m_bubbleLabel, text);
    m_bubbleHideTimer->start(BubbleLook::resultBubbleMs(text));
}

void CharacterWidget::hideBubbleWindow()
{
    if (m_bubbleLabel)
        m_bubbleLabel->hide();
    m_searchButton->hide();
    m_favoriteButton->hide();
}

void CharacterWidget::hideBubbles()
{
    hideBubbleWindow();
    restoreRiddleChip();
}

// ---- The riddle card

void CharacterWidget::setOpenRiddle(const QString& question, const QString& answer, const QString& prefix)
{
    m_riddleQuestion = question;
    m_riddleAnswer = answer;
    m_riddlePrefix = prefix;
}

void CharacterWidget::ensureRiddleCard()
{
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
        connect(m_riddleCloseButton, &QToolButton::clicked, this, &CharacterWidget::closeRiddle);

        m_riddleTimer = new QTimer(this);
        m_riddleTimer->setSingleShot(true);
        connect(m_riddleTimer, &QTimer::timeout, this, &CharacterWidget::collapseRiddle);
    }
    expandRiddle();
}

void CharacterWidget::expandRiddle()
{
    m_riddleExpanded = true;
    m_riddleTimer->stop();
    m_riddleChip->hide();
    m_riddleCard->setText(m_riddlePrefix + m_riddleQuestion);
    m_riddleCard->setStyleSheet(applyBubbleFont(QStringLiteral(
        "background: #eef4ff; border: 1.5px solid #7aa8e8; border-radius: 18px;padding: 8px 14px; color: #2c5aa0; "
        "font: 13px 'Microsoft YaHei'; font-weight: 500;")));
    placeRiddle();
    m_riddleTimer->start(RiddleFoldMs);
}

void CharacterWidget::collapseRiddle()
{
    m_riddleExpanded = false;
    m_riddleTimer->stop();
    m_riddleCloseButton->hide();
    m_riddleCard->hide();
    m_riddleChip->setText(QStringLiteral("?"));
    placeRiddle();
}

void CharacterWidget::closeRiddle()
{
    m_riddleTimer->stop();
    m_riddleCard->hide();
    m_riddleChip->hide();
    m_riddleCloseButton->hide();
    clearRiddle();
}

void CharacterWidget::clearRiddle()
{
    m_riddleQuestion.clear();
    m_riddleAnswer.clear();
    m_riddlePrefix.clear();
    m_riddleExpanded = false;
}

void CharacterWidget::hideRiddlePanel()
{
    if (!m_riddleCard)
        return;
    m_riddleTimer->stop();
    m_riddleExpanded = false;
    m_riddleCard->hide();
    m_riddleChip->hide();
    m_riddleCloseButton->hide();
}

void CharacterWidget::placeRiddle()
{
    QLabel* form = m_riddleExpanded ? m_riddleCard : m_riddleChip;
    form->adjustSize();
    const QPoint spot = BubbleLook::aboveOrBelow(QRect(pos(), size()), form->size(), LineGap);
    form->move(BubbleLook::clampToScreen(spot, form->size()));
    showRaised(form);
    if (m_riddleExpanded) {
        m_riddleCloseButton->move(form->x() + form->width() - 22, form->y() + 2);
        showRaised(m_riddleCloseButton);
        BubbleLook::cutToPaintedPixels(m_riddleCloseButton);
    } else {
        m_riddleCloseButton->hide();
        BubbleLook::cutToPaintedPixels(m_riddleChip);
    }
}

void CharacterWidget::restoreRiddleChip()
{
    if (!m_riddleCard || m_riddleAnswer.isEmpty() || m_riddleCard->isVisible() || m_riddleChip->isVisible())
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

void CharacterWidget::showAnnounceCard(const QString&, const QString& type, const QString& text, const QByteArray& image)
{
    if (!Core::ConfigManager::instance()->announceEnabled())
        return;
    if (!m_announceCard) {
        m_announceCard = new Ui::AnnounceCard();
        m_announceCard->setObjectName(QStringLiteral("announceCard"));
    }
    m_announceCard->setAnnouncement(QString::fromUtf8(Texts::PetAnnounceTitle), type, text, image);
    m_announceCard->adjustSize();
    const QRect r = petScreenRect();
    const QSize size = m_announceCard->size();
    QPoint spot = BubbleLook::aboveOrBelow(r, size, AnnounceGap);
    if (m_lineBubble && m_lineBubble->isVisible())
        spot.setY(r.y() + r.height() + AnnounceGap);
    m_announceCard->move(BubbleLook::clampToScreen(spot, size));
    showRaised(m_announceCard);
    m_announceCard->setAutoHide(AnnounceMs);
}

void CharacterWidget::showLanFeed(const QString& text, const QByteArray& image)
{
    if (!Core::ConfigManager::instance()->lanAnnounceEnabled())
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

void CharacterWidget::openLanFeed()
{
    m_lanFeed->placeNear(pos(), width(), height());
    m_lanFeed->showFeed();
    if (m_lanChip)
        m_lanChip->hide();
}

void CharacterWidget::updateLanChip()
{
    if (!m_lanFeed || m_lanFeed->pendingWhileHidden() <= 0) {
        if (m_lanChip)
            m_lanChip->hide();
        return;
    }
    if (!m_lanChip) {
        m_lanChip = makeUnreadMark(QStringLiteral("lanChip"), "#EC6684", "#A63E54");
        connect(m_lanChip, &QToolButton::clicked, this, &CharacterWidget::openLanFeed);
    }
    setUnreadCount(m_lanChip, m_lanFeed->pendingWhileHidden());
    placeLanChip();
    showCut(m_lanChip);
}

void CharacterWidget::placeLanChip()
{
    if (!m_lanChip)
        return;
    const QPoint spot(x() + (width() - m_lanChip->width()) / 2, y() + height() + ChipGap);
    m_lanChip->move(BubbleLook::clampToScreen(spot, m_lanChip->size()));
}

void CharacterWidget::updateLetterButton()
{
    const int unread = Core::AnnounceStore::instance()->unreadCount();
    if (unread <= 0 || !isVisible()) {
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

void CharacterWidget::placeLetterButton()
{
    if (!m_letterButton)
        return;
    const QPoint spot(x() + width() - m_letterButton->width(), y() - m_letterButton->height() - LetterGap);
    m_letterButton->move(BubbleLook::clampToScreen(spot, m_letterButton->size()));
}

} // namespace Desktop
