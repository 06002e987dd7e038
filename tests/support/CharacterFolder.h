#pragma once

#include <QByteArray>
#include <QString>

namespace Test {

// A character folder `root`/resources/pets/<id> with a 5 x 4 sheet of 40 px discs and a
// configuration of a 200 x 100 display with the given action and sprite records; `extra` adds
// sections (a leading comma included).
void writeCharacterFolder(const QString& root, const QString& id, const QByteArray& sprites,
                          const QByteArray& actions, const QByteArray& extra = QByteArray());

} // namespace Test
