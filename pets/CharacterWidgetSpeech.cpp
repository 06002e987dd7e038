#include "pets/CharacterWidget.h"

#include "animation/AnimationController.h"
#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "pets/CompanionHub.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>

namespace Desktop {

namespace {
constexpr int LineMs = 6000;
constexpr int CardMs = 8000;
constexpr int ToastMs = 2000;
constexpr int CareStyle = 3;
constexpr int ReunionPoints = 25;
const QString NeedLow = QStringLiteral("need.low");

template <std::size_t N>
QString pickLine(const char* const (&lines)[N])
{
    return QString::fromUtf8(lines[QRandomGenerator::global()->bounded(int(N))]);
}
} // namespace

// ---- Speaking

bool CharacterWidget::maySpeak(const QString& lineKey, bool important)
{
    if (!hasSlot())
        return false;
    return CompanionHub::instance()->castLine(m_slotId, lineKey, important);
}

void CharacterWidget::showLine(const QString& text, int durationMs)
{
    if (!m_lineBubble) {
        m_lineBubble = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_lineBubble->setAttribute(Qt::WA_ShowWithoutActivating);
        m_lineBubble->setTextFormat(Qt::PlainText);
        m_lineBubble->setWordWrap(true);
        m_lineBubble->setMaximumWidth(280);
        m_lineBubble->setStyleSheet(QStringLiteral(
            "color: #333; font-size: 13px; background: rgba(255,255,255,235); border: 1px solid #ddd;"
            "border-radius: 10px; padding: 6px 10px;"));
        m_bubbleTimer = new QTimer(this);
        m_bubbleTimer->setSingleShot(true);
        connect(m_bubbleTimer, &QTimer::timeout, m_lineBubble, &QWidget::hide);
    }
    m_lineBubble->setText(text);
    m_lineBubble->adjustSize();
    const QPoint top = mapToGlobal(QPoint(0, 0));
    int y = top.y() - m_lineBubble->height() - 6;
    if (y < 0)
        y = top.y() + height() + 6;
    m_lineBubble->move(top.x() + (width() - m_lineBubble->width()) / 2, y);
    m_lineBubble->show();
    m_lineBubble->raise();
    if (durationMs > 0)
        m_bubbleTimer->start(durationMs);
    else
        m_bubbleTimer->stop();
}

QString CharacterWidget::bubbleText() const
{
    return m_lineBubble && m_lineBubble->isVisible() ? m_lineBubble->text() : QString();
}

void CharacterWidget::showQuoteBubble(const QString& text, int durationMs, const QString&, const QString&, int)
{
    showLine(text, durationMs);
}

void CharacterWidget::showCareLine(const QStringList& lines, int number)
{
    if (lines.isEmpty())
        return;
    const QString line = lines.at(int(QRandomGenerator::global()->bounded(int(lines.size()))));
    showQuoteBubble(line.arg(number), LineMs, QString(), QString(), CareStyle);
}

void CharacterWidget::showBubble(const QString& text, const QString& secondary)
{
    showLine(secondary.isEmpty() ? text : text + QLatin1Char('\n') + secondary, LineMs);
}

void CharacterWidget::showCardBubble(const QString& text, int, bool sticky)
{
    showLine(text, sticky ? 0 : CardMs);
}

void CharacterWidget::hideBubbles()
{
    if (m_lineBubble)
        m_lineBubble->hide();
}

void CharacterWidget::showPointsToast(int gained, int)
{
    showLine(QString::fromUtf8(Texts::PetPointsToast).arg(gained), ToastMs);
}

void CharacterWidget::showAnnounceCard(const QString&, const QString&, const QString& text, const QByteArray&)
{
    if (Core::ConfigManager::instance()->announceEnabled())
        showCardBubble(text, 0, false);
}

void CharacterWidget::showLanFeed(const QString& text, const QByteArray&)
{
    if (Core::ConfigManager::instance()->lanAnnounceEnabled())
        showCardBubble(text, 0, false);
}

void CharacterWidget::notifyUpdated(const QString& version)
{
    if (version.isEmpty())
        return;
    logInfo(LogCategory::Widget, QStringLiteral("new version announced: ") + version);
}

// ---- Care moments

void CharacterWidget::checkLateNight()
{
    const int hour = Core::Clock::now().time().hour();
    if (hour < 1 || hour > 4 || m_hotkeyHidden || m_fullscreenHidden || !(isVisible() || m_atHome))
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (!config->lateNightCareDue())
        return;
    config->setLateNightDate();
    showQuoteBubble(pickLine(Texts::PetLateNightLines), LineMs, QString(), QString(), CareStyle);
}

void CharacterWidget::checkReunion()
{
    if (m_fullscreenHidden)
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->reunionDue()) {
        config->setReunionDate();
        showQuoteBubble(pickLine(Texts::PetReunionLines), LineMs, QString(), QString(), CareStyle);
        if (config->reunionPointsDate()) {
            config->setReunionPointsDate();
            config->awardInteractionPoints(ReunionPoints);
        }
    }
    config->setCareInteractionLastDate();
}

// ---- Begging

bool CharacterWidget::mayBeg() const
{
    if (m_hotkeyHidden || m_fullscreenHidden || m_tiredNap || m_runState != RunState::None)
        return false;
    return isVisible() || m_atHome;
}

// A scene that owns the animation keeps it; the line is still said.
void CharacterWidget::playBegAction(bool needsArt)
{
    if (m_sceneBusy || !m_anim)
        return;
    if (needsArt && !(m_config && m_config->hasAction(PetAction::InteractClick) && m_renderer
                      && m_renderer->hasFrames(PetAction::InteractClick)))
        return;
    m_anim->stop();
    playAction(PetAction::InteractClick, 0);
}

void CharacterWidget::onLowNeed(const QString& dimId)
{
    if (!mayBeg() || !m_config)
        return;
    QString line;
    for (const NeedSpec& need : m_config->needs()) {
        if (need.id == dimId) {
            line = need.lowLine;
            break;
        }
    }
    if (line.isEmpty() || !maySpeak(NeedLow, false))
        return;
    playBegAction(true);
    showQuoteBubble(line, LineMs, QString(), QString(), CareStyle);
}

void CharacterWidget::onLowNeedBegged(int needType)
{
    if (!mayBeg() || !maySpeak(NeedLow, false))
        return;
    const char* line = needType == 0 ? Texts::PetBegSatiety : needType == 1 ? Texts::PetBegEnergy : Texts::PetBegMood;
    playBegAction(false);
    showQuoteBubble(QString::fromUtf8(line), LineMs, QString(), QString(), CareStyle);
}

void CharacterWidget::onLowNeedMany(const QString& dimId, int count)
{
    if (!mayBeg() || !m_config)
        return;
    QString line;
    for (const NeedSpec& need : m_config->needs()) {
        if (need.id == dimId) {
            line = need.lowLineMany.isEmpty() ? need.lowLine : QString(need.lowLineMany).replace(QLatin1String("%1"), QString::number(count));
            break;
        }
    }
    if (line.isEmpty())
        return;
    logInfo(LogCategory::Widget, QStringLiteral("need.low merged: dim=%1 count=%2").arg(dimId).arg(count));
    if (!maySpeak(NeedLow, false))
        return;
    playBegAction(true);
    showQuoteBubble(line, LineMs, QString(), QString(), CareStyle);
}

} // namespace Desktop
