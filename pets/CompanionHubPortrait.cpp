#include "pets/CompanionHub.h"

#include "companion/Character.h"
#include "companion/CharacterLibrary.h"
#include "core/Clock.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/Texts.h"
#include "pets/CharacterWidget.h"
#include "pets/NestWidget.h"
#include "pets/PetsTexts.h"
#include "tools/ReminderManager.h"
#include "ui/PhotoCard.h"
#include "ui/ShareDialog.h"
#include "ui/Toast.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>

using Texts::text;

namespace Desktop {

namespace {
constexpr int DefaultPortraitMs = 10000;
constexpr int MinOwned = 2;
constexpr int CardWidth = 480;
constexpr int CardHeight = 640;

} // namespace

int familyPhotoSize()
{
    return 2 * NestWidget::openSize();
}

QPixmap CompanionHub::buildFamilyPortrait(int size)
{
    const int side = size > 0 ? size : NestWidget::openSize();
    const QString skin = roomSkinId();
    if (skin.isEmpty())
        return {};
    QStringList owned;
    for (const Character* c : Core::CharacterLibrary::instance()->unlockedCharacters()) {
        if (c && !c->id().isEmpty())
            owned.append(c->id());
    }
    if (owned.size() < MinOwned) {
        logInfo(LogCategory::Nest, QStringLiteral("family portrait: %1 owned, skipped (need 2+)").arg(owned.size()));
        return {};
    }
    QStringList growth;
    for (const QString& id : owned)
        growth.append(QString::number(plantGrowthFrame(id)));
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(side).arg(skin, owned.join(QLatin1Char(',')),
                                                          growth.join(QLatin1Char(',')));
    if (key == m_portraitCacheKey && !m_portraitCache.isNull())
        return m_portraitCache;
    QPixmap room = currentRoomPixmap(side);
    if (room.isNull()) {
        logInfo(LogCategory::Nest, QStringLiteral("family portrait: scene not renderable yet, skipped"));
        return {};
    }
    QVector<HomeCharacter> entries;
    for (int i = 0; i < owned.size(); ++i) {
        const QImage frame = SpriteSheetLoader::loadStillFrame(owned[i], growth[i].toInt());
        if (frame.isNull()) {
            logInfo(LogCategory::Nest, QStringLiteral("family portrait: %1 has no frame, skipped").arg(owned[i]));
            continue;
        }
        HomeCharacter entry;
        entry.frame = QPixmap::fromImage(frame);
        const std::unique_ptr<PetConfig> config(PetConfig::load(owned[i], nullptr));
        entry.scale = characterScale(config ? config->kind() : QString());
        entries.append(entry);
    }
    if (entries.size() < MinOwned) {
        logInfo(LogCategory::Nest, QStringLiteral("family portrait: only %1 drawable, skipped").arg(entries.size()));
        return {};
    }
    QPainter painter(&room);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    drawHomeCharacters(&painter, entries, side, homeHeightFraction(skin));
    painter.end();
    m_portraitCacheKey = key;
    m_portraitCache = room;
    logInfo(LogCategory::Nest,
            QStringLiteral("family portrait: %1/%2 character(s)").arg(entries.size()).arg(owned.size()));
    return room;
}

bool CompanionHub::showFamilyPortrait(int durationMs)
{
    if (!m_portrait.isNull()) {
        logInfo(LogCategory::Nest, QStringLiteral("family portrait already showing, skipped"));
        return false;
    }
    const QPixmap pixmap = buildFamilyPortrait(0);
    if (pixmap.isNull())
        return false;
    const int duration = durationMs > 0 ? durationMs : DefaultPortraitMs;
    m_expandedBeforePortrait = m_nestExpanded;
    m_portrait = pixmap;
    m_portraitDeadlineMs = Core::Clock::elapsedMs() + duration;
    setNestExpanded(true);
    for (CharacterWidget* w : m_slotWidgets)
        w->home().setNestPortrait(pixmap, duration);
    placeCameraButton();
    if (!m_portraitTimer) {
        m_portraitTimer = new QTimer(this);
        m_portraitTimer->setSingleShot(true);
        // The time left survives pauses exactly: a coarse timer would report more than was given.
        m_portraitTimer->setTimerType(Qt::PreciseTimer);
        connect(m_portraitTimer, &QTimer::timeout, this, &CompanionHub::endFamilyPortrait);
    }
    m_portraitTimer->start(std::max(1, duration));
    return true;
}

bool CompanionHub::saveFamilyPhoto()
{
    if (m_portrait.isNull())
        return false;
    pausePortrait(true);
    QPixmap pixmap = buildFamilyPortrait(familyPhotoSize());
    if (pixmap.isNull())
        pixmap = m_portrait;
    const QImage image = pixmap.toImage();
    if (image.isNull())
        return false;
    QString festival;
    const QString title = Core::ReminderManager::todayFestival(&festival) && !festival.isEmpty()
                              ? festival
                              : text(Texts::FamilyPhotoTitle);
    const QString caption = text(Texts::FamilyPhotoCaption)
                                .arg(text(Texts::FamilyPhotoBrand),
                                     Core::Clock::today().toString(QStringLiteral("yyyy.MM.dd")));
    const QImage card = paintPhotoCard(image, title, caption, QString(), CardWidth, CardHeight);

    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.isEmpty()) {
        folder = QDir(folder).filePath(text(Texts::FamilyPhotoFolder));
        const QString path = QDir(folder).filePath(
            text(Texts::FamilyPhotoFileName)
                .arg(text(Texts::FamilyPhotoFilePrefix), Core::Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
        bool saved = false;
        if (QDir().mkpath(folder)) {
            saved = Core::FileIo::writeImage(path, card, "PNG", Core::FileIo::kNotReadBack);
            if (saved)
                logInfo(LogCategory::Nest, QStringLiteral("family photo saved: %1").arg(path));
            else
                logWarning(LogCategory::Nest, QStringLiteral("family photo save failed: %1").arg(path));
        }
        // Without a file the user is told where it should have gone; the card is still shared below.
        if (!saved)
            showToast(nullptr, text(Texts::FamilyPhotoNotSaved).arg(path), false);
    }
    auto* dialog = new ShareDialog(card, text(Texts::FamilyPhotoTitle), QString(), nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { pausePortrait(false); });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    logInfo(LogCategory::Nest, QStringLiteral("family photo card %1x%2").arg(card.width()).arg(card.height()));
    return true;
}

} // namespace Desktop
