#include "animation/DragonBonesRenderer.h"

namespace Desktop {

DragonBonesRenderer::DragonBonesRenderer(const PetConfig* config, bool painterOnly, QObject* parent)
    : PetRenderer(config, parent)
    , m_painterOnly(painterOnly)
{
}

DragonBonesRenderer::~DragonBonesRenderer()
{
    cleanup();
}

} // namespace Desktop
