#include "pets/PetSprites.h"

#include "animation/PetConfig.h"
#include "animation/PetRenderer.h"
#include "animation/SpriteSheetCache.h"
#include "animation/SpriteSheetLoader.h"
#include "core/Logger.h"
#include "platform/Memory.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Desktop {

namespace {
const QString& Widget = LogCategory::Widget;
} // namespace

PetSprites::PetSprites(PetView& view, QObject* parent)
    : QObject(parent)
    , m_view(view)
{
}

void PetSprites::clear()
{
    m_pool.clear();
    m_current.clear();
}

void PetSprites::forgetArt()
{
    if (const PetConfig* config = m_view.petConfig())
        SpriteSheetCache::instance().forget(config->baseDir());
    m_art.reset();
}

SpriteFrames PetSprites::loadFrames(const QString& sheet, int row, int count, int startColumn, int frameWidth,
                                    int frameHeight, const QStringList& frameFiles) const
{
    if (!m_art)
        return {};
    const PetConfig* config = m_view.petConfig();
    QString path;
    if (row >= 0)
        path = m_art->resolve(m_searchRoots, sheet.isEmpty() ? config->spriteSheet() : sheet);
    const QSize cell(frameWidth >= 1 ? frameWidth : config->frameWidth(),
                     frameHeight >= 1 ? frameHeight : config->frameHeight());
    QStringList pictures;
    for (const QString& file : frameFiles)
        pictures.append(m_art->resolve(m_searchRoots, file));
    return m_art->frames(path, cell, row, startColumn, count, pictures);
}

void PetSprites::load(int growthFrame)
{
    PetConfig* config = m_view.petConfig();
    PetRenderer* renderer = m_view.renderer();
    // Only the sheets' headers are read here: an action's pixels are decoded when it first plays
    // (the resting loop's ahead of that, off the GUI thread), from the shared cache of the
    // character's folder, so every window showing this character uses the same pixels.
    m_art = SpriteSheetCache::instance().art(config->baseDir());
    m_searchRoots = SpriteSheetLoader::searchRoots(*config);

    const QMap<PetAction, SpriteActionSpec> sprites = config->sprites();
    for (auto it = sprites.cbegin(); it != sprites.cend(); ++it) {
        const PetAction action = it.key();
        SpriteActionSpec record = it.value();
        if (growthFrame >= 0 && action == PetAction::IdleBreath) {
            record.startColumn = growthFrame;
            record.count = 1;
            config->setSpriteRecord(action, record);
        }
        const SpriteFrames frames = loadFrames(record.sheet, record.row, record.count, record.startColumn,
                                                record.frameWidth, record.frameHeight, record.frames);
        if (int(action) >= int(PetAction::Custom0) && int(action) <= int(PetAction::Custom7)) {
            const int slot = int(action) - int(PetAction::Custom0);
            logInfo(Widget, QStringLiteral("custom slot %1: %2 (%3), frames=%4")
                                .arg(slot).arg(config->customActionNames().value(slot))
                                .arg(petActionName(action)).arg(frames.size()));
        }
        // The resting loop is the first picture and stays for good: its pictures decode on a worker
        // now. The rest of the idle group decodes when it first plays, so that pixels are held only
        // for the actions a pet has played.
        const bool ahead = action == PetAction::IdleBreath;
        if (ahead)
            frames.decodeAhead();
        if (!frames.isEmpty()) {
            renderer->addActionFrames(action, frames);
            if (record.holdLastFrame || action == PetAction::ExploreReturn || action == PetAction::IdleSleep)
                renderer->setHoldLastFrame(action, true);
        }
        if (record.variants.isEmpty())
            continue;

        QList<Variant> pool;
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
        m_pool.insert(action, pool);
        m_current.remove(action);
        logInfo(Widget, QStringLiteral("sprite variant pool: %1 x%2").arg(petActionName(action)).arg(pool.size()));
    }
    renderer->setStillPixmap(QImage());
    Platform::releaseFreedMemory();
}

bool PetSprites::pick(PetAction action, int variantHint)
{
    PetRenderer* renderer = m_view.renderer();
    const auto pool = m_pool.constFind(action);
    if (!renderer || pool == m_pool.constEnd() || pool->isEmpty())
        return false;
    const int count = int(pool->size());
    int index = count < 2 ? 0 : int(QRandomGenerator::global()->bounded(count));
    if (action == PetAction::InteractFeed && variantHint != 0) {
        const bool wantFood = variantHint == 2;
        const auto match = std::find_if(pool->cbegin(), pool->cend(),
                                        [wantFood](const Variant& v) { return v.foodPop == wantFood; });
        if (match != pool->cend())
            index = int(match - pool->cbegin());
    }
    const Variant& variant = pool->at(index);
    renderer->setActionFrames(action, variant.frames, variant.fps);
    m_current.insert(action, index);
    if (count >= 2) {
        logInfo(Widget, QStringLiteral("variant %1/%2 for %3 (%4f @%5fps)")
                            .arg(index).arg(count - 1).arg(petActionName(action))
                            .arg(variant.frames.size()).arg(variant.fps));
    }
    return true;
}

const PetSprites::Variant* PetSprites::shown(PetAction action) const
{
    const auto pool = m_pool.constFind(action);
    const int index = currentVariant(action);
    if (pool == m_pool.constEnd() || index < 0 || index >= pool->size())
        return nullptr;
    return &pool->at(index);
}

int PetSprites::clipDurationMs(PetAction action) const
{
    int frames = 0, fps = 0;
    const Variant* variant = shown(action);
    const PetConfig* config = m_view.petConfig();
    if (variant && variant->frames.size() > 0 && variant->fps > 0) {
        frames = variant->frames.size();
        fps = variant->fps;
    } else if (config && config->sprites().contains(action)) {
        const SpriteActionSpec& record = config->sprites()[action];
        frames = record.count > 0 ? record.count : int(record.frames.size());
        fps = record.fps;
    }
    if (frames <= 0 || fps <= 0)
        return 0;
    return std::max(1, int(frames * 1000.0 / fps));
}

bool PetSprites::showsFood(PetAction action) const
{
    if (const Variant* variant = shown(action))
        return variant->foodPop;
    const PetConfig* config = m_view.petConfig();
    if (config && config->sprites().contains(action))
        return config->sprites()[action].foodPop;
    return true;
}

PetClip PetSprites::clip(PetAction action) const
{
    PetClip clip;
    clip.variant = currentVariant(action);
    clip.durationMs = clipDurationMs(action);
    clip.showsFood = showsFood(action);
    const PetConfig* config = m_view.petConfig();
    if (const Variant* variant = shown(action)) {
        clip.eatLoopFirst = variant->eatLoopFirst;
        clip.eatLoopLast = variant->eatLoopLast;
        clip.eatLoopMs = variant->eatLoopMs;
    } else if (config && config->sprites().contains(action)) {
        const SpriteActionSpec& record = config->sprites()[action];
        clip.eatLoopFirst = record.eatLoopFirst;
        clip.eatLoopLast = record.eatLoopLast;
        clip.eatLoopMs = record.eatLoopMs;
    }
    return clip;
}

QList<SpriteFrames> PetSprites::variantFrames(PetAction action) const
{
    QList<SpriteFrames> frames;
    for (const Variant& variant : m_pool.value(action))
        frames.append(variant.frames);
    return frames;
}

} // namespace Desktop
