#pragma once

#include "core/Logger.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace Test {

// Collects the messages of one log category while it lives; they still reach the log.
class LineCatcher
{
public:
    explicit LineCatcher(const QString& category)
    {
        m_previous = Logger::instance().setObserver([this, category](int level, const QString& cat, const QString& text) {
            if (cat == category)
                lines.append(text);
            if (m_previous)
                m_previous(level, cat, text);
        });
    }
    ~LineCatcher() { Logger::instance().setObserver(m_previous); }
    LineCatcher(const LineCatcher&) = delete;
    LineCatcher& operator=(const LineCatcher&) = delete;

    QStringList lines;

private:
    Logger::Observer m_previous;
};

// A picture over a plain desktop colour, saved for looking at under <build>/test-output/effects/<name>.png.
inline void saveEffectPicture(const QImage& picture, const QString& name, const QColor& desktop = QColor(86, 118, 150))
{
    QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(desktop);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    painter.end();
    const QString dir = qEnvironmentVariable("MB_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/test-output/effects");
    QDir().mkpath(dir);
    shown.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The window's picture, saved as above; returns the bare picture.
inline QImage saveEffectPicture(QWidget* window, const QString& name, const QColor& desktop = QColor(86, 118, 150))
{
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    saveEffectPicture(picture, name, desktop);
    return picture;
}

} // namespace Test
