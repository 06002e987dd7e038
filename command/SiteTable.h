#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Command {

struct SiteEntry
{
    QString name;
    QString url;
};

// The built-in site table (:/sites.json), in category-key order and then array order; read on
// first use and again on every call while it is still empty.
const QList<SiteEntry>& loadSites();

// The site a keyword names: an equal name, else the first name of two or more characters that the
// keyword begins with, else one that occurs in it, else one that begins with the keyword. Case is ignored.
std::optional<SiteEntry> findSite(const QString& keyword);

} // namespace Command
