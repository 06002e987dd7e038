#pragma once

#include <QString>
#include <QVariantMap>

namespace Command {

// One row of the command table.
struct CommandInfo
{
    QString id;            // the action id, e.g. "open_folder"
    QString name;          // shown in suggestions and as a parsed command's displayName
    QString description;
    int category = 0;      // 0..10, the command's group
    QString keywords;      // trigger words joined by "|", tried in the order written
    bool requiresAdmin = false;
    bool needsConfirm = false;
};

// What one text resolved to.
struct ParsedCommand
{
    QString action;        // a row's id, "open_site" or "app_custom"; empty when nothing was recognised
    QVariantMap params;    // keyed "path", "app", "ssid", "time", "level", "width", "height", "url", "site", "text", "rest"
    QString rawText;       // the text exactly as given
    QString displayName;
    bool needsConfirm = false;
    bool requiresAdmin = false;
    bool valid = false;        // false: no command, the text goes to the pet's chat
    bool isWebSearch = false;  // a web search, which a recent conversation may take over
};

} // namespace Command
