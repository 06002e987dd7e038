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

bool qtKeyToVirtualKey(int qtKey, unsigned* vk)
{
    unsigned code = 0;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        qtKey == Qt::Key_Space)
        code = unsigned(qtKey);
    else if (qtKey >= Qt::Key_Left && qtKey <= Qt::Key_Down)
        code = 0x25 + unsigned(qtKey - Qt::Key_Left);
    else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        code = 0x70 + unsigned(qtKey - Qt::Key_F1);
    else if (qtKey == Qt::Key_Tab)
        code = 0x09;
    else if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        code = 0x0D;
    else
        return false;
    *vk = code;
    return true;
}

unsigned hotkeyModifiers(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier ? 2u : 0u) | (modifiers & Qt::AltModifier ? 1u : 0u) |
           (modifiers & Qt::ShiftModifier ? 4u : 0u);
}

} // namespace SettingsRules
