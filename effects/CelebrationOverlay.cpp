#include "effects/CelebrationOverlay.h"

#include "core/Logger.h"

// The burst itself belongs to the effect windows; until they draw it the request is only logged.
void CelebrationOverlay::showCelebration()
{
    logInfo(LogCategory::Widget, QStringLiteral("celebration requested"));
}
