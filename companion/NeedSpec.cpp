#include "companion/NeedSpec.h"

QList<NeedSpec> defaultNeedSpecs()
{
    auto spec = [](const char* id, const char* label) {
        NeedSpec s;
        s.id = QString::fromUtf8(id);
        s.label = QString::fromUtf8(label);
        return s;
    };
    return {spec("satiety", "饱食"), spec("energy", "精力"), spec("mood", "心情")};
}
