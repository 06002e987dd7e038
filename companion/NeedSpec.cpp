#include "companion/NeedSpec.h"

#include "companion/CompanionTexts.h"

QList<NeedSpec> defaultNeedSpecs()
{
    auto spec = [](const char* id, const char* label) {
        NeedSpec s;
        s.id = QString::fromUtf8(id);
        s.label = QString::fromUtf8(label);
        return s;
    };
    return {spec("satiety", Texts::NeedSatiety), spec("energy", Texts::NeedEnergy), spec("mood", Texts::NeedMood)};
}
