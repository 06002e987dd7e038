#pragma once

#include <QImage>
#include <QSettings>
#include <QString>

namespace Core {

// The speech-bubble background picture: import, composition over white at the chosen density, and
// its brightness, from which the bubbles pick readable text colours. The picture lives in the
// bubble home ("bubble" below the per-user data folder, or below MB_BUBBLE_HOME).
class BubbleBackground
{
public:
    explicit BubbleBackground(QSettings& settings) : m_settings(settings) {}

    static QString home();
    static QString imagePath();
    static QString sourceImagePath();

    // On and the composed picture present.
    bool isOn() const;
    void setOn(bool on);
    // On failure *error (when given) is "home", "decode" or "save".
    bool import(const QString& picturePath, QString* error);
    bool rebuild();
    void clear();
    int density() const;
    bool setDensity(int density);

    // Mean gray of the central 3/5 of the picture over pixels with alpha >= 32; -1 when none counts.
    static int averageGray(const QImage& image);
    // Replaces the file atomically: the old picture stays until the new one is complete.
    static bool savePngReplacing(const QString& folder, const QString& filePath, const QImage& image);

private:
    QSettings& m_settings;
};

} // namespace Core
