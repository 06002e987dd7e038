// The built-in sounds as committed: their format, their pitch, and that the generator remakes them byte for byte.
#include "tests/effects/WavReading.h"
#include "tests/support/TestProfile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

QString resources()
{
    return qEnvironmentVariable("MB_SOURCE_DIR") + QStringLiteral("/resources");
}

QStringList cueNames()
{
    QStringList names = {"boom", "whistle", "crackle", "crackle_b", "crackle_c", "pop"};
    for (const char* key : {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5", "d5", "e5", "f5", "g5", "a5", "b5", "c6"})
        names << QStringLiteral("note_") + QLatin1String(key);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("pop_%1").arg(i);
    return names;
}

// The strongest frequency between 200 and 1,200 Hz over the first half second after the attack.
double fundamental(const Test::WavFile& wav)
{
    const int from = wav.rate / 20, to = from + wav.rate / 2;
    double best = 0, bestHz = 0;
    for (double hz = 200; hz <= 1200; hz += 2) {
        const double strength = Test::toneStrength(wav.samples, wav.rate, hz, from, to);
        if (strength > best) {
            best = strength;
            bestHz = hz;
        }
    }
    for (double hz = bestHz - 2; hz <= bestHz + 2; hz += 0.05) {
        const double strength = Test::toneStrength(wav.samples, wav.rate, hz, from, to);
        if (strength > best) {
            best = strength;
            bestHz = hz;
        }
    }
    return bestHz;
}

} // namespace

class SoundFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void cuesAreSmallMonoPcm()
    {
        const QStringList names = cueNames();
        QCOMPARE(names.size(), 26);
        for (const QString& name : names) {
            const Test::WavFile wav = Test::readWav(resources() + QStringLiteral("/sounds/") + name + QStringLiteral(".wav"));
            QVERIFY2(wav.valid, qPrintable(name));
            QCOMPARE(wav.channels, 1);
            QCOMPARE(wav.rate, 22050);
            QVERIFY2(wav.fileBytes < 100 * 1024, qPrintable(name));
            QVERIFY2(wav.samples.size() > wav.rate / 10, qPrintable(name));
            // Every cue is made to be heard and starts without a click.
            const auto peak = *std::max_element(wav.samples.begin(), wav.samples.end(),
                                                [](qint16 a, qint16 b) { return std::abs(a) < std::abs(b); });
            QVERIFY2(std::abs(peak) > 8000, qPrintable(name));
            QVERIFY2(std::abs(wav.samples.first()) < 200, qPrintable(name));
        }
    }

    void notesAreInTune_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("hz");
        const char* keys[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5", "d5", "e5", "f5", "g5", "a5", "b5", "c6"};
        const double hz[] = {261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88, 523.25,
                             587.33, 659.26, 698.46, 783.99, 880.00, 987.77, 1046.50};
        for (int i = 0; i < 15; ++i)
            QTest::newRow(keys[i]) << QStringLiteral("note_") + QLatin1String(keys[i]) << hz[i];
    }

    void notesAreInTune()
    {
        QFETCH(QString, name);
        QFETCH(double, hz);
        const Test::WavFile wav = Test::readWav(resources() + QStringLiteral("/sounds/") + name + QStringLiteral(".wav"));
        QVERIFY(wav.valid);
        const double measured = fundamental(wav);
        QVERIFY2(std::abs(measured - hz) / hz < 0.01, qPrintable(QStringLiteral("measured %1 Hz").arg(measured)));
    }

    void chimeFallsFromHighToLow()
    {
        const QString path = resources() + QStringLiteral("/audio/reminder_chime.wav");
        const Test::WavFile wav = Test::readWav(path);
        QVERIFY(wav.valid);
        QCOMPARE(wav.fileBytes, 63548);
        QCOMPARE(wav.rate, 44100);
        QCOMPARE(wav.channels, 1);
        QCOMPARE(wav.samples.size(), 31752);
        const auto window = [&wav](double from, double to) {
            const int a = int(from * wav.rate), b = int(to * wav.rate);
            return std::make_pair(Test::toneStrength(wav.samples, wav.rate, 1047, a, b),
                                  Test::toneStrength(wav.samples, wav.rate, 784, a, b));
        };
        const auto [highFirst, lowFirst] = window(0.0, 0.17);
        const auto [highThen, lowThen] = window(0.22, 0.6);
        QVERIFY(highFirst > 5 * lowFirst);
        QVERIFY(lowThen > 5 * highThen);
        // Both notes decay: the end is far quieter than the second note's start.
        const double lowEnd = window(0.6, 0.72).second;
        QVERIFY(lowEnd < lowThen / 2);

        // The program plays the same bytes from its resources.
        QFile resource(QStringLiteral(":/audio/reminder_chime.wav"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        QFile committed(path);
        QVERIFY(committed.open(QIODevice::ReadOnly));
        QCOMPARE(resource.readAll(), committed.readAll());
    }

    void generatorRemakesTheCommittedBytes()
    {
        const QString tool = qEnvironmentVariable("MB_BINARY_DIR") + QStringLiteral("/devtools/soundart/mossbell-soundart");
        QVERIFY2(QFileInfo(tool).isExecutable(), qPrintable(tool));
        QTemporaryDir out;
        QCOMPARE(QProcess::execute(tool, {out.path()}), 0);
        QStringList files = {QStringLiteral("audio/reminder_chime.wav")};
        for (const QString& name : cueNames())
            files << QStringLiteral("sounds/") + name + QStringLiteral(".wav");
        QCOMPARE(QDir(out.path() + QStringLiteral("/sounds")).entryList(QDir::Files).size(), 26);
        for (const QString& file : files) {
            QFile made(out.path() + QLatin1Char('/') + file), committed(resources() + QLatin1Char('/') + file);
            QVERIFY(made.open(QIODevice::ReadOnly));
            QVERIFY(committed.open(QIODevice::ReadOnly));
            QVERIFY2(made.readAll() == committed.readAll(), qPrintable(file));
        }
    }
};

MB_TEST_MAIN(SoundFilesTest)
#include "SoundFilesTest.moc"
