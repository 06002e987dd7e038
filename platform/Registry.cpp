#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Platform::Registry {

namespace {
QString group(const QString& root, const QString& keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return root + QLatin1Char('/') + path;
}

// Values are stored under "<group>/<name>"; a value name cannot hold "/" in the stand-in.
QString entry(const QString& root, const QString& keyPath, const QString& name)
{
    QString valueName = name.isEmpty() ? QStringLiteral("@Default") : name;
    valueName.replace(QLatin1Char('/'), QLatin1Char('_'));
    return group(root, keyPath) + QLatin1Char('/') + valueName;
}

QSettings& store()
{
    // Reopened when the config folder moves (each test has its own HOME).
    static QString openedAt;
    static QSettings* settings = nullptr;
    const QString path = filePath();
    if (!settings || openedAt != path) {
        delete settings;
        QDir().mkpath(QFileInfo(path).absolutePath());
        settings = new QSettings(path, QSettings::IniFormat);
        openedAt = path;
    }
    return *settings;
}
} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/registry.ini");
}

QVariant value(const QString& root, const QString& keyPath, const QString& name, const QVariant& defaultValue)
{
    return store().value(entry(root, keyPath, name), defaultValue);
}

bool contains(const QString& root, const QString& keyPath, const QString& name)
{
    return store().contains(entry(root, keyPath, name));
}

void setValue(const QString& root, const QString& keyPath, const QString& name, const QVariant& value)
{
    store().setValue(entry(root, keyPath, name), value);
    store().sync();
}

void remove(const QString& root, const QString& keyPath, const QString& name)
{
    store().remove(entry(root, keyPath, name));
    store().sync();
}

void removeKey(const QString& root, const QString& keyPath)
{
    store().remove(group(root, keyPath));
    store().sync();
}

} // namespace Platform::Registry
