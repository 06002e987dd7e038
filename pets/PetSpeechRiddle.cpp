#include "pets/PetSpeech.h"

#include "announce/AnnounceCard.h"
#include "pets/PetSpeechShared.h"
#include "pets/PetView.h"
#include "pets/PetsTexts.h"
#include "ui/BubbleLook.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace Desktop {

using namespace PetSpeechShared;

namespace {
constexpr int RiddleFoldMs = 10000;
} // namespace

// ---- The riddle card

void PetSpeech::showRiddle(const QString& text)
{
    m_riddleText = text;
    m_riddleOpen = true;
    // The riddle takes the place of the bubble before it; a search link left under the card would
    // look like the riddle's own.
    hideBubbleWindow();
    if (!m_riddleCard) {
        m_riddleCard = makeBubbleWindow(this);
        m_riddleCard->setObjectName(QStringLiteral("riddleCard"));
        m_riddleCard->setWordWrap(true);
        m_riddleCard->setMaximumWidth(QuoteMaxWidth);

        m_riddleChip = makeBubbleWindow(this);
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
        m_riddleCloseButton->installEventFilter(this);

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

void PetSpeech::raiseRiddleChip()
{
    if (m_riddleChip && m_riddleChip->isVisible())
        m_riddleChip->raise();
}

} // namespace Desktop
