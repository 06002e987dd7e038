#pragma once

#include "animation/PetRenderer.h"

namespace Desktop {

// The renderer every pet window makes. It never loads skeleton data, so it is never loaded and
// every picture of the pet comes from the sprite path of PetRenderer.
class DragonBonesRenderer : public PetRenderer
{
    Q_OBJECT
public:
    DragonBonesRenderer(const PetConfig* config, QObject* parent);
    ~DragonBonesRenderer() override;

    bool initialize() override { return false; }
    void update(float) override {}
    void render(QPainter*, const QRectF&) override {}
    bool isLoaded() const override { return false; }
    bool loadData() override { return false; }
    void cleanup() override {}
};

} // namespace Desktop
