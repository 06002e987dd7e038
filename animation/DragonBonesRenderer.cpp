#include "animation/DragonBonesRenderer.h"

namespace Desktop {

DragonBonesRenderer::DragonBonesRenderer(const PetConfig* config, QObject* parent)
    : PetRenderer(config, parent)
{
}

DragonBonesRenderer::~DragonBonesRenderer()
{
    cleanup();
}

} // namespace Desktop
