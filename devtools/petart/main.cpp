// mossbell-petart: draws every built-in character and writes its folder under <resources>/pets, the library's
// still picture <resources>/characters/corgi.png, and a contact sheet with one frame of every action.
//
//   mossbell-petart --resources DIR [--contact FILE] [--only ID]

#include "CharacterWriter.h"
#include "Roster.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int LabelH = 14;
constexpr int NameW = 110;

using Rows = QVector<QPair<CharacterDef, QVector<CharacterWriter::Sample>>>;

// One line per character (wrapped after `wrap` frames), each frame `thumb` pixels high with its action's name.
QImage contactSheet(const Rows& rows, int thumb, int wrap)
{
    int columns = 0, lines = 0;
    for (const auto& r : rows) {
        columns = qMax(columns, qMin(wrap, r.second.size()));
        lines += (r.second.size() + wrap - 1) / wrap;
    }
    const int Thumb = thumb;
    const int cellH = Thumb + LabelH;
    QImage sheet(NameW + columns * Thumb, lines * cellH, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(236, 240, 246));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont small(QStringLiteral("WenQuanYi Micro Hei"));
    small.setPixelSize(9);
    QFont big = small;
    big.setPixelSize(14);
    big.setBold(true);
    int line = 0;
    for (int y = 0; y < rows.size(); ++y) {
        const CharacterDef& def = rows[y].first;
        const int top = line * cellH;
        const int height = (rows[y].second.size() + wrap - 1) / wrap * cellH;
        line += height / cellH;
        if (y % 2)
            p.fillRect(0, top, sheet.width(), height, QColor(226, 232, 240));
        p.setPen(QColor(40, 40, 60));
        p.setFont(big);
        p.drawText(QRect(4, top, NameW - 8, cellH / 2), Qt::AlignLeft | Qt::AlignBottom, def.name);
        p.setFont(small);
        p.drawText(QRect(4, top + cellH / 2, NameW - 8, cellH / 2), Qt::AlignLeft | Qt::AlignTop, def.id);
        const auto& samples = rows[y].second;
        for (int x = 0; x < samples.size(); ++x) {
            const QRect box(NameW + (x % wrap) * Thumb, top + (x / wrap) * cellH, Thumb, Thumb);
            const QImage scaled = samples[x].frame.scaled(box.size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation);
            p.drawImage(box.left() + (Thumb - scaled.width()) / 2, box.top() + (Thumb - scaled.height()) / 2, scaled);
            p.setPen(QColor(70, 70, 90));
            p.drawText(QRect(box.left(), box.bottom(), Thumb, LabelH), Qt::AlignCenter, samples[x].action);
        }
    }
    return sheet;
}

// The roster's still picture of the dog: its first idle frame cut to its visible pixels.
bool writeLibraryPicture(const CharacterDef& corgi, const QString& path)
{
    QImage frame = CharacterWriter::renderFrame(*corgi.rig, Pose(), QSize(160, 160));
    // the roster turns near-white pixels transparent, so keep every opaque pixel below that
    frame = frame.convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < frame.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (qAlpha(line[x]) > 40)
                box |= QRect(x, y, 1, 1);
            if (qRed(line[x]) >= 249 && qGreen(line[x]) >= 249 && qBlue(line[x]) >= 249)
                line[x] = qRgba(246, 246, 246, qAlpha(line[x]));
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    return frame.copy(box.adjusted(-2, -2, 2, 2)).save(path, "png");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    const QCommandLineOption resources(QStringLiteral("resources"), QStringLiteral("resources folder"),
                                       QStringLiteral("DIR"));
    const QCommandLineOption contact(QStringLiteral("contact"), QStringLiteral("contact sheet to write"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("draw one character"), QStringLiteral("ID"));
    const QCommandLineOption thumb(QStringLiteral("thumb"), QStringLiteral("contact frame size (96)"),
                                   QStringLiteral("PX"), QStringLiteral("96"));
    const QCommandLineOption wrap(QStringLiteral("wrap"), QStringLiteral("contact frames per line (30)"),
                                  QStringLiteral("N"), QStringLiteral("30"));
    cli.addOptions({resources, contact, only, thumb, wrap});
    cli.process(app);
    if (!cli.isSet(resources)) {
        std::fprintf(stderr, "--resources DIR is required\n");
        return 2;
    }
    const QString res = cli.value(resources);
    CharacterWriter writer(res + QStringLiteral("/pets"));
    Rows rows;
    for (const CharacterDef& def : Roster::all()) {
        if (cli.isSet(only) && def.id != cli.value(only))
            continue;
        QVector<CharacterWriter::Sample> samples;
        if (!writer.write(def, &samples)) {
            std::fprintf(stderr, "%s\n", qPrintable(writer.error()));
            return 1;
        }
        std::printf("%s: %d actions\n", qPrintable(def.id), int(samples.size()));
        if (def.id == QLatin1String("corgi") && !writeLibraryPicture(def, res + QStringLiteral("/characters/corgi.png"))) {
            std::fprintf(stderr, "cannot write the corgi picture\n");
            return 1;
        }
        rows.append({def, samples});
    }
    if (cli.isSet(contact) && !contactSheet(rows, qMax(32, cli.value(thumb).toInt()), qMax(1, cli.value(wrap).toInt())).save(cli.value(contact), "png")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cli.value(contact)));
        return 1;
    }
    return 0;
}
