// Compares two series of screen pictures pet by pet: every pet window's picture in the second
// series must be one the first series shows too (animations move, so single pictures cannot be
// compared). The windows' places come from `xwininfo -root -tree` (bench/screenshot.sh).
//   mossbell-shotcompare WINDOWS.txt BEFORE-DIR AFTER-DIR [UNMATCHED-DIR]
// With UNMATCHED-DIR, each pet picture of the second series not in the first is saved there.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QHash>
#include <QTextStream>
#include <QVector>

namespace {

QList<QRect> petWindows(const QString& path)
{
    QList<QRect> rects;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rects;
    const QRegularExpression line(QStringLiteral("\\(\"mossbell\".*\\)\\s+(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    for (const QString& text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        const QRect rect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (rect.width() > 8 && rect.height() > 8 && (rect.left() > 0 || rect.top() > 0))
            rects.append(rect);
    }
    return rects;
}

QByteArray digest(const QImage& image)
{
    const QImage plain = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < plain.height(); ++y)
        hash.addData(reinterpret_cast<const char*>(plain.constScanLine(y)), plain.width() * 4);
    return hash.result();
}

using Crops = QVector<QHash<QByteArray, QImage>>;

Crops crops(const QString& folder, const QList<QRect>& windows)
{
    Crops seen(windows.size());
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QImage screen(dir.filePath(name));
        for (int i = 0; i < windows.size(); ++i) {
            const QImage crop = screen.copy(windows.at(i));
            seen[i].insert(digest(crop), crop);
        }
    }
    return seen;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 4) {
        QTextStream(stderr) << "usage: mossbell-shotcompare WINDOWS.txt BEFORE-DIR AFTER-DIR\n";
        return 2;
    }
    const QList<QRect> windows = petWindows(QString::fromLocal8Bit(argv[1]));
    const Crops before = crops(QString::fromLocal8Bit(argv[2]), windows);
    const Crops after = crops(QString::fromLocal8Bit(argv[3]), windows);
    const QString unmatchedDir = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    int unmatched = 0;
    for (int i = 0; i < windows.size(); ++i) {
        QList<QByteArray> missing;
        for (auto it = after.at(i).cbegin(); it != after.at(i).cend(); ++it) {
            if (before.at(i).contains(it.key()))
                continue;
            missing.append(it.key());
            if (!unmatchedDir.isEmpty())
                it.value().save(QDir(unmatchedDir).filePath(QStringLiteral("pet%1-%2.png").arg(i).arg(missing.size())));
        }
        const QRect& r = windows.at(i);
        out << QStringLiteral("pet at %1,%2 %3x%4: %5 pictures before, %6 after, %7 of them not seen before\n")
                   .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())
                   .arg(before.at(i).size()).arg(after.at(i).size()).arg(missing.size());
        unmatched += int(missing.size());
    }
    out << (unmatched == 0 ? "every picture after is one shown before\n" : "pictures differ\n");
    return unmatched == 0 ? 0 : 1;
}
