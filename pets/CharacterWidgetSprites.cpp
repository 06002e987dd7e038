#include "pets/CharacterWidget.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "animation/SpriteSheetCache.h"
#include "animation/SpriteSheetLoader.h"
#include "core/Logger.h"
#include "pets/PetPlants.h"
#include "platform/Memory.h"

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
} // namespace

void CharacterWidget::clearVariantPool()
{
    m_variantPool.clear();
    m_currentVariant.clear();
}

SpriteFrames CharacterWidget::loadFrames(const QString& sheet, int row, int count, int startColumn, int frameWidth,
                                         int frameHeight, const QStringList& frameFiles) const
{
    if (!m_art)
        return {};
    QString path;
    if (row >= 0)
        path = m_art->resolve(m_searchRoots, sheet.isEmpty() ? m_config->spriteSheet() : sheet);
    const QSize cell(frameWidth >= 1 ? frameWidth : m_config->frameWidth(),
                     frameHeight >= 1 ? frameHeight : m_config->frameHeight());
    QStringList pictures;
    for (const QString& file : frameFiles)
        pictures.append(m_art->resolve(m_searchRoots, file));
    return m_art->frames(path, cell, row, startColumn, count, pictures);
}

void CharacterWidget::loadSpriteFrames()
{
    // Only the sheets' headers are read here: an action's pixels are decoded when it first plays
    // (the resting loop's ahead of that, off the GUI thread), from the shared cache of the
    // character's folder, so every window showing this character uses the same pixels.
    m_art = SpriteSheetCache::instance().art(m_config->baseDir());
    m_searchRoots = SpriteSheetLoader::searchRoots(*m_config);

    const QMap<PetAction, SpriteActionSpec> sprites = m_config->sprites();
    for (auto it = sprites.cbegin(); it != sprites.cend(); ++it) {
        const PetAction action = it.key();
        SpriteActionSpec record = it.value();
        if (m_plants->hasGrowthFrame() && action == PetAction::IdleBreath) {
            record.startColumn = m_plants->growthFrame();
            record.count = 1;
            m_config->setSpriteRecord(action, record);
        }
        const SpriteFrames frames = loadFrames(record.sheet, record.row, record.count, record.startColumn,
                                                record.frameWidth, record.frameHeight, record.frames);
        if (int(action) >= int(PetAction::Custom0) && int(action) <= int(PetAction::Custom7)) {
            const int slot = int(action) - int(PetAction::Custom0);
            logInfo(Widget, QStringLiteral("custom slot %1: %2 (%3), frames=%4")
                                .arg(slot).arg(m_config->customActionNames().value(slot))
                                .arg(petActionName(action)).arg(frames.size()));
        }
        // The resting loop is the first picture and stays for good: its pictures decode on a worker
        // now. The rest of the idle group decodes when it first plays, so that pixels are held only
        // for the actions a pet has played.
        const bool ahead = action == PetAction::IdleBreath;
        if (ahead)
            frames.decodeAhead();
        if (!frames.isEmpty()) {
            m_renderer->addActionFrames(action, frames);
            if (record.holdLastFrame || action == PetAction::ExploreReturn || action == PetAction::IdleSleep)
                m_renderer->setHoldLastFrame(action, true);
        }
        if (record.variants.isEmpty())
            continue;

        QList<SpriteVariantFrames> pool;
        if (!frames.isEmpty())
            pool.append({frames, record.fps, record.foodPop, record.eatLoopFirst, record.eatLoopLast,
                         record.eatLoopMs});
        for (const SpriteVariant& v : record.variants) {
            const SpriteFrames variantFrames =
                loadFrames(v.sheet.isEmpty() ? record.sheet : v.sheet, v.row, v.count, 0, v.frameWidth,
                           v.frameHeight, v.frames);
            if (ahead)
                variantFrames.decodeAhead();
            if (variantFrames.isEmpty()) {
                logInfo(Widget, QStringLiteral("sprite variant empty, skipped: ") + petActionName(action)
                                    + QLatin1Char(' ') + v.sheet);
                continue;
            }
            pool.append({variantFrames, v.fps >= 1 ? v.fps : record.fps, v.foodPop, v.eatLoopFirst,
                         v.eatLoopLast, v.eatLoopMs});
        }
        if (pool.isEmpty())
            continue;
        m_variantPool.insert(action, pool);
        m_currentVariant.remove(action);
        logInfo(Widget, QStringLiteral("sprite variant pool: %1 x%2").arg(petActionName(action)).arg(pool.size()));
    }
    m_renderer->setStillPixmap(QImage());
    Platform::releaseFreedMemory();
}

} // namespace Desktop
