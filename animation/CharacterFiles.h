#pragma once

#include <QString>
#include <QStringList>

// Finds the files a character's configuration names. Character folders arrive in downloaded
// packages, so a name must be relative, must not climb with "..", and must resolve (links
// followed) inside the character's folder; anything else is logged and treated as missing.
namespace Desktop::CharacterFiles {

// The first existing, non-empty file for `name`: in each search root by its bare name, then as
// given; then in the folders of its own path taken from the working and the program's folder;
// last inside the character folder. Candidates outside `folder` are skipped. Empty when none.
QString resolve(const QString& folder, const QStringList& roots, const QString& name, const QString& logCategory);

} // namespace Desktop::CharacterFiles
