#pragma once

#include <QString>

// The entry "添加到栗墩墩" on the context menus of files and folders: it starts the program with
// `--add-app` and the chosen path. Rewritten on every start so it points to the program that ran last.
void registerShellVerbs();

// The command a verb runs: the program in double quotes, then `--add-app "%1"`.
QString shellVerbCommand(const QString& program);

// Sets the default value of a key of the registry stand-in.
void setRegistryDefaultValue(const QString& root, const QString& subKey, const QString& text);
