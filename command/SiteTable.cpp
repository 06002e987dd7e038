#include "command/SiteTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Command {

namespace {
struct LoweredSites
{
    QList<SiteEntry> entries;
    QStringList lowerNames;
};

LoweredSites& table()
{
    static LoweredSites sites;
    return sites;
}
} // namespace

const QList<SiteEntry>& loadSites()
{
    LoweredSites& sites = table();
    if (!sites.entries.isEmpty())
        return sites.entries;
    QFile file(QStringLiteral(":/sites.json"));
    if (!file.open(QIODevice::ReadOnly))
        return sites.entries;
    // QJsonObject yields its members in ascending key order, which fixes the lookup order.
    const QJsonObject categories = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it) {
        for (const QJsonValue& value : it.value().toArray()) {
            const QJsonObject site = value.toObject();
            const QString name = site.value(QLatin1String("name")).toString();
            const QString url = site.value(QLatin1String("url")).toString();
            if (name.isEmpty() || url.isEmpty())
                continue;
            sites.entries.append(SiteEntry{name, url});
            sites.lowerNames.append(name.toLower());
        }
    }
    return sites.entries;
}

std::optional<SiteEntry> findSite(const QString& keyword)
{
    const QList<SiteEntry>& entries = loadSites();
    const QStringList& names = table().lowerNames;
    const QString k = keyword.toLower();
    const auto first = [&](auto&& test) -> std::optional<SiteEntry> {
        for (int i = 0; i < names.size(); ++i) {
            if (test(names.at(i)))
                return entries.at(i);
        }
        return std::nullopt;
    };
    if (auto hit = first([&](const QString& n) { return n == k; }))
        return hit;
    if (auto hit = first([&](const QString& n) { return n.size() >= 2 && k.startsWith(n); }))
        return hit;
    if (auto hit = first([&](const QString& n) { return n.size() >= 2 && k.contains(n); }))
        return hit;
    return first([&](const QString& n) { return n.size() >= 2 && n.startsWith(k); });
}

} // namespace Command
