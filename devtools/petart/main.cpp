// mossbell-petart: draws every built-in character and writes its folder under <resources>/pets, the library's
// still picture <resources>/characters/corgi.png, a contact sheet with one frame of every action, and beside it
// a strip of every walk and run frame of each walking character (<contact>-gait-<id>.png).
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

// Every frame of the walk and the run side by side at half size over the ground line, to check that the legs
// alternate and the feet stay planted.
QImage gaitStrip(const CharacterDef& def)
{
    const QStringList names{QStringLiteral("move_walk_loop"), QStringLiteral("move_run_loop")};
    const QSize thumb = def.cell / 2;
    int columns = 0;
    QVector<const ActionClip*> clips;
    for (const ActionClip& clip : Actions::creatureClips())
        if (names.contains(clip.name)) {
            clips.append(&clip);
            columns = qMax(columns, clip.frames);
        }
    QImage strip(NameW + columns * thumb.width(), clips.size() * (thumb.height() + LabelH), QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor(236, 240, 246));
    QPainter p(&strip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(11);
    p.setFont(font);
    const double ground = def.rig->groundY() * thumb.width() / def.rig->units().width();
    for (int row = 0; row < clips.size(); ++row) {
        const ActionClip& clip = *clips[row];
        const int top = row * (thumb.height() + LabelH);
        p.setPen(QColor(40, 40, 60));
        p.drawText(QRect(4, top, NameW - 8, thumb.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   def.id + QLatin1Char('\n') + clip.name);
        p.setPen(QPen(QColor(220, 60, 60, 160), 1));
        p.drawLine(QPointF(NameW, top + ground + 0.5), QPointF(strip.width(), top + ground + 0.5));
        for (int i = 0; i < clip.frames; ++i) {
            const QImage frame = CharacterWriter::renderFrame(*def.rig, clip.pose(i, clip.frames), def.cell);
            p.drawImage(QRect(QPoint(NameW + i * thumb.width(), top), thumb), frame);
            p.setPen(QColor(70, 70, 90));
            p.drawText(QRect(NameW + i * thumb.width(), top + thumb.height(), thumb.width(), LabelH), Qt::AlignCenter,
                       QString::number(i));
        }
    }
    return strip;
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
    if (cli.isSet(contact)) {
        const QFileInfo sheet(cli.value(contact));
        for (const auto& row : rows) {
            if (!row.first.rig)
                continue;
            const QString path = sheet.dir().filePath(sheet.completeBaseName() + QStringLiteral("-gait-") +
                                                      row.first.id + QStringLiteral(".png"));
            if (!gaitStrip(row.first).save(path, "png")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    if (cli.isSet(contact) && !contactSheet(rows, qMax(32, cli.value(thumb).toInt()), qMax(1, cli.value(wrap).toInt())).save(cli.value(contact), "png")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cli.value(contact)));
        return 1;
    }
    return 0;
}
