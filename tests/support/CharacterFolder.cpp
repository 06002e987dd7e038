#include "tests/support/CharacterFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace Test {

namespace {
// A sheet of `columns` x `rows` cells of 40 px, each cell an opaque disc on transparency.
void writeSheet(const QString& path, int columns, int rows)
{
    QImage sheet(columns * 40, rows * 40, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            p.setBrush(QColor(20 + 40 * c, 60 + 40 * r, 200));
            p.drawEllipse(QRect(c * 40 + 4, r * 40 + 4, 32, 32));
        }
    }
    p.end();
    sheet.save(path);
}
} // namespace

void writeCharacterFolder(const QString& root, const QString& id, const QByteArray& sprites,
                          const QByteArray& actions, const QByteArray& extra, const QByteArray& display, int cell,
                          const QByteArray& petFields)
{
    const QString folder = root + QStringLiteral("/resources/pets/") + id;
    QDir().mkpath(folder);
    writeSheet(folder + QStringLiteral("/sheet.png"), 5, 4);
    QFile config(folder + QStringLiteral("/config.json"));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write("{ \"pet\": {\"id\": \"" + id.toUtf8() + "\"" + petFields + "},"
                 " \"display\": {" + display + "},"
                 " \"actions\": {" + actions + "},"
                 " \"sprites\": {\"sheet\": \"sheet.png\", \"frame_width\": " + QByteArray::number(cell)
                 + ", \"frame_height\": " + QByteArray::number(cell) + ","
                 "   \"actions\": {" + sprites + "}}" + extra + "}");
}

} // namespace Test
