#pragma once

#include <QList>
#include <QString>

namespace Command {

// One of the user's own programs (AppLauncher/Custom): the name before the first "|", the path
// everything after it, both trimmed; a Linux path may itself hold "|".
struct CustomApp
{
    QString name;
    QString path;
};

CustomApp parseCustomApp(const QString& entry);
// Every entry in list order, read afresh from the settings; a part may be empty.
QList<CustomApp> customApps();

} // namespace Command
