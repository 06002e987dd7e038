#include "pets/PetSpeech.h"

#include "announce/AnnounceBoard.h"
#include "announce/AnnounceCard.h"
#include "announce/AnnounceStore.h"
#include "announce/LanFeedPanel.h"
#include "core/ConfigManager.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "ui/BubbleLook.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace Desktop {

using namespace PetSpeechShared;

namespace {
constexpr int AnnounceMs = 30000;
constexpr int ChipGap = 10;
constexpr int LetterGap = 4;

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
} // namespace

// ---- Announcements, LAN messages and their unread marks

void PetSpeech::showAnnounceCard(const QString& type, const QString& text, const QByteArray& image)
{
    if (!Core::ConfigManager::instance()->read(Core::Keys::announceEnabled))
        return;
    if (!m_announceCard) {
        m_announceCard = new Ui::AnnounceCard();
        m_announceCard->setObjectName(QStringLiteral("announceCard"));
        m_announceCard->installEventFilter(this);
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
        m_lanFeed->installEventFilter(this);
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
        m_lanChip->installEventFilter(this);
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
    const QRect pet = windowRect(m_view.petWindow());
    const QSize size = m_letterButton->size();
    QList<QRect> taken;
    for (const QWidget* window : besidePet()) {
        if (window && window->isVisible())
            taken.append(windowRect(window));
    }
    const auto clear = [&taken, size](const QPoint& spot) {
        const QRect badge(spot, size);
        return std::none_of(taken.begin(), taken.end(), [&badge](const QRect& r) { return r.intersects(badge); });
    };
    const QPoint usual = BubbleLook::clampToScreen(
        QPoint(pet.x() + pet.width() - size.width(), pet.y() - size.height() - LetterGap), size);
    if (clear(usual)) {
        m_letterButton->move(usual);
        return;
    }
    // Level with the pet's top, on the right or else the left, so it still reads as the pet's; a
    // side cut off by the screen's edge would put the badge over the pet.
    taken.append(pet);
    const QPoint right(pet.x() + pet.width() + LetterGap, pet.y());
    const QPoint left(pet.x() - LetterGap - size.width(), pet.y());
    for (const QPoint& side : {right, left}) {
        const QPoint kept = BubbleLook::clampToScreen(side, size);
        if (clear(kept)) {
            m_letterButton->move(kept);
            return;
        }
    }
    // Nowhere free: over what stands there, so it is still seen and clicked.
    m_letterButton->move(usual);
    m_letterButton->raise();
}

} // namespace Desktop
