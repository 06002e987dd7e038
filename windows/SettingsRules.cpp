#include "windows/SettingsRules.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace SettingsRules {

int windowVeilAlpha(bool pictureSkin, int storedVeil)
{
    return pictureSkin ? storedVeil + 20 : 90;
}

int veilPercent(int veil)
{
    return (veil * 100 + 127) / 255;
}

bool isLightColor(const QColor& color)
{
    return (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32 >= 128;
}

int roomPaddingSpaces(int widestName, int nameWidth, int spaceWidth)
{
    const double spaces = double(widestName - nameWidth) / qMax(1, spaceWidth);
    return qMax(0, int(std::floor(spaces + 0.5)));
}

const QStringList& scenarioKinds()
{
    static const QStringList kinds{QStringLiteral("Sleep"),    QStringLiteral("Sedentary"), QStringLiteral("DrinkWater"),
                                   QStringLiteral("EndOfWork"), QStringLiteral("Birthday"), QStringLiteral("Holiday"),
                                   QStringLiteral("Anniversary")};
    return kinds;
}

bool scenarioSwitchesOn(int scenario, int kind)
{
    static const bool table[4][7] = {
        {true, true, true, false, true, true, true},
        {true, true, true, false, true, true, true},
        {true, true, true, true, true, true, true},
        {true, false, false, false, false, false, false},
    };
    if (scenario < 0 || scenario > 3 || kind < 0 || kind > 6)
        return false;
    return table[scenario][kind];
}

QStringList parseTreatmentTimes(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,，\\s]+"));
    QStringList times;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (QTime::fromString(entry, QStringLiteral("HH:mm")).isValid())
            times.append(entry);
    }
    return times;
}

} // namespace SettingsRules
