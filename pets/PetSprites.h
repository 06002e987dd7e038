#pragma once

#include "animation/PetNames.h"
#include "animation/SpriteFrames.h"
#include "pets/PetView.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <memory>

namespace Desktop {

class CharacterArt;

// The character's sprite frames as the renderer gets them, and per action the pool of its picture
// sets: the action's own frames (index 0) and the variants its record declares, of which one plays
// at a time and tells the clip's length, whether the food shows and which frames chew.
class PetSprites : public QObject
{
    Q_OBJECT
public:
    PetSprites(PetView& view, QObject* parent);

    // Hands every sprite record's frames of the loaded character to the renderer and builds the
    // pools; a plant's growth frame (-1: none) stands for its resting loop.
    void load(int growthFrame);
    void clear();
    // The package changed on disk: the decoded art of its old files is not reused.
    void forgetArt();

    // Sets the frames the action plays next: a variant drawn at random, or for a meal the first
    // that shows the food (hint 2) or not (hint 1). False when the action has no pool.
    bool pick(PetAction action, int variantHint);
    int currentVariant(PetAction action) const { return m_current.value(action, 0); }
    int variantCount(PetAction action) const { return m_pool.value(action).size(); }
    // One play of the action's clip in ms; 0 when neither its variant nor its record tells.
    int clipDurationMs(PetAction action) const;
    bool showsFood(PetAction action) const;
    PetClip clip(PetAction action) const;
    // The frames of the action's variants, which are decoded and released with its own.
    QList<SpriteFrames> variantFrames(PetAction action) const;

private:
    struct Variant
    {
        SpriteFrames frames;
        int fps = 0;
        bool foodPop = false;
        int eatLoopFirst = -1;
        int eatLoopLast = -1;
        int eatLoopMs = 0;
    };

    SpriteFrames loadFrames(const QString& sheet, int row, int count, int startColumn, int frameWidth,
                            int frameHeight, const QStringList& frameFiles) const;
    // The variant now on show; null when the action has none.
    const Variant* shown(PetAction action) const;

    PetView& m_view;
    // The character folder's shared decoded art and where its files are looked for.
    std::shared_ptr<CharacterArt> m_art;
    QStringList m_searchRoots;
    QMap<PetAction, QList<Variant>> m_pool;
    QMap<PetAction, int> m_current;
};

} // namespace Desktop
