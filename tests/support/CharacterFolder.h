#pragma once

#include <QByteArray>
#include <QString>

namespace Test {

// A character folder `root`/resources/pets/<id> with a 5 x 4 sheet of 40 px discs and a
// configuration of the given display (200 x 100 unless said) with the given action and sprite
// records, cut in cells of `cell` px; `extra` adds sections and `petFields` fields of the "pet"
// section (each with a leading comma). Every key stands once, as a hand-written file would have it.
void writeCharacterFolder(const QString& root, const QString& id, const QByteArray& sprites,
                          const QByteArray& actions, const QByteArray& extra = QByteArray(),
                          const QByteArray& display = "\"width\": 200, \"height\": 100", int cell = 40,
                          const QByteArray& petFields = QByteArray());

} // namespace Test
