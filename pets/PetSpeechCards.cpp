#include "pets/PetSpeech.h"

#include "announce/AnnounceCard.h"
#include "companion/DailyContentLibrary.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "core/WebSearch.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "platform/OpenUrl.h"
#include "ui/BubbleLook.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace Desktop {

using namespace PetSpeechShared;

namespace {
constexpr int DarkCardMaxWidth = 360;
constexpr int LightCardMaxWidth = 280;
constexpr int QuoteGap = 16;
constexpr int CardBubbleMs = 3800;
constexpr int FavoriteResetMs = 1500;

QString readableTextColor(const QString& fallback)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    return BubbleLook::readableTextColor(fallback, config->read(Core::Keys::bubbleTextColor),
                                         config->read(Core::Keys::bubbleBgGray));
}
} // namespace

// ---- The bubble window: quote, card and result bubbles

void PetSpeech::prepareBubbleLabel(int maxWidth)
{
    // What the last card brought along goes with it.
    hideRiddlePanel();
    m_favoriteButton->hide();
    m_favoriteText.clear();
    if (!m_bubbleLabel) {
        m_bubbleLabel = makeBubbleWindow(this);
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
    m_searchButton->hide();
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

    prepareBubbleLabel(QuoteMaxWidth);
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

} // namespace Desktop
