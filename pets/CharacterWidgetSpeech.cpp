#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "core/Logger.h"
#include "pets/PetWindowHousehold.h"
#include "pets/NestWidget.h"
#include "pets/PetHome.h"
#include "pets/PetSpeech.h"
#include "pets/PetsTexts.h"

#include <QLabel>
#include <QPainter>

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
    return household().castLine(m_slotId, lineKey, important);
}

// ---- What the pet says, through its speech

void CharacterWidget::showBubble(const QString& text, const QString& title)
{
    m_speech->showBubble(text, title);
}

void CharacterWidget::showQuoteBubble(const QString& text, int durationMs, const QString& searchQuery,
                                      const QString& favoriteText, int favoriteCategory)
{
    m_speech->showQuote(text, durationMs, searchQuery, favoriteText, favoriteCategory);
}

void CharacterWidget::showCardBubble(const QString& text, bool positive, int style)
{
    m_speech->showCard(text, positive, style);
}

void CharacterWidget::hideBubbles()
{
    m_speech->hideBubbles();
}

QString CharacterWidget::bubbleText() const
{
    return m_speech->bubbleText();
}

void CharacterWidget::showAnnounceCard(const QString&, const QString& type, const QString& text, const QByteArray& image)
{
    m_speech->showAnnounceCard(type, text, image);
}

void CharacterWidget::showLanFeed(const QString& text, const QByteArray& image)
{
    m_speech->showLanFeed(text, image);
}

void CharacterWidget::showPointsToast(int points, int)
{
    m_speech->showPoints(points);
}

void CharacterWidget::showGainToast(const QStringList& lines)
{
    m_speech->showGainLines(lines);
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

QRect CharacterWidget::petScreenRect() const
{
    if (m_home->atHome() && m_home->nest())
        return m_home->nest()->frameGeometry();
    return QRect(pos(), size());
}

} // namespace Desktop
