#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "effects/AmbiencePlayer.h"
#include "effects/GeneratedSoundscapes.h"
#include "effects/WavWriter.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/WavReading.h"
#include "tests/support/TestProfile.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <memory>

using namespace Desktop;

namespace {

const QStringList kGenerators = {"rain", "waves", "fire", "forest"};

QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class GeneratedSoundscapesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    QTemporaryDir m_first;
    QStringList m_written;

private slots:
    void initTestCase()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_written = AmbiencePlayer::renderGeneratedTo(m_first.path() + QStringLiteral("/out"));
    }

    void cleanupTestCase() { m_profile.reset(); }

    void headerOfAnEmptyFile()
    {
        const QByteArray header = wavHeader(0);
        QCOMPARE(header.size(), 44);
        QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 4), 36u);
        QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 24), 22050u);
        QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 28), 44100u);
        QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 40), 0u);
    }

    void renderWritesEveryGenerator()
    {
        QStringList expected;
        for (const QString& g : kGenerators)
            expected << m_first.path() + QStringLiteral("/out/") + g + QStringLiteral(".wav");
        QCOMPARE(m_written, expected);
        for (const QString& path : m_written)
            QCOMPARE(QFileInfo(path).size(), 3969044);
    }

    void sameBytesOnEveryRun()
    {
        QTemporaryDir second;
        const QStringList again = AmbiencePlayer::renderGeneratedTo(second.path());
        QCOMPARE(again.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!sha256(again[i]).isEmpty());
            QVERIFY2(sha256(again[i]) == sha256(m_written[i]), qPrintable(kGenerators[i]));
        }
        // Each generator sounds different.
        QCOMPARE(QSet<QByteArray>({sha256(again[0]), sha256(again[1]), sha256(again[2]), sha256(again[3])}).size(), 4);
    }

    void loopsAreLevelledAndSeamless_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kGenerators.size(); ++i)
            QTest::newRow(qPrintable(kGenerators[i])) << i;
    }

    void loopsAreLevelledAndSeamless()
    {
        QFETCH(int, index);
        const Test::WavFile wav = Test::readWav(m_written[index]);
        QVERIFY(wav.valid);
        QCOMPARE(wav.rate, 22050);
        QCOMPARE(wav.channels, 1);
        QCOMPARE(wav.samples.size(), GeneratedSoundscapes::kLoopSamples);
        double sum = 0, steps = 0;
        int peak = 0;
        for (int i = 0; i < wav.samples.size(); ++i) {
            const double v = wav.samples[i] / 32767.0;
            sum += v * v;
            peak = std::max(peak, std::abs(int(wav.samples[i])));
            if (i > 0)
                steps += std::abs(wav.samples[i] - wav.samples[i - 1]);
        }
        // Loudness near the target; the soft limit keeps even the loudest sample short of full scale.
        const double rms = std::sqrt(sum / wav.samples.size());
        QVERIFY2(rms > 0.10 && rms < 0.13, qPrintable(QString::number(rms)));
        QVERIFY(peak < 32767);
        // Where the loop wraps, the step from its last sample to its first is an ordinary one.
        const double meanStep = steps / (wav.samples.size() - 1);
        const int wrap = std::abs(wav.samples.first() - wav.samples.last());
        QVERIFY2(wrap <= 2 * meanStep, qPrintable(QStringLiteral("wrap %1, mean step %2").arg(wrap).arg(meanStep)));
    }

    void loudPassagesAreCompressed()
    {
        // The breaking waves rise past the knee; the limiter bends them short of full scale.
        const Test::WavFile wav = Test::readWav(m_written[kGenerators.indexOf(QStringLiteral("waves"))]);
        const int knee = int(0.75 * 32767);
        int above = 0, peak = 0;
        for (const qint16 s : wav.samples) {
            above += std::abs(s) > knee;
            peak = std::max(peak, std::abs(int(s)));
        }
        QVERIFY(above > 0);
        QVERIFY(peak < int(0.85 * 32767));
    }

    void cachedFileIsMadeOnceAndRemadeWhenTooSmall()
    {
        const QString path = Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience/rain_v2.wav");
        Test::LineCatcher lines(LogCategory::Ambience);
        QCOMPARE(GeneratedSoundscapes::generatedFile(QStringLiteral("rain")), path);
        QCOMPARE(QFileInfo(path).size(), 3969044);
        QCOMPARE(lines.lines, QStringList{QStringLiteral("generated %1 (3876 KB)").arg(path)});
        QCOMPARE(sha256(path), sha256(m_written[0]));

        // Reused as it is.
        lines.lines.clear();
        QCOMPARE(GeneratedSoundscapes::generatedFile(QStringLiteral("rain")), path);
        QVERIFY(lines.lines.isEmpty());

        // 999 bytes count as missing; 1,000 bytes are taken as they stand.
        for (const int size : {999, 1000}) {
            QVERIFY(QFile::resize(path, size));
            lines.lines.clear();
            QCOMPARE(GeneratedSoundscapes::generatedFile(QStringLiteral("rain")), path);
            QCOMPARE(QFileInfo(path).size(), size == 999 ? 3969044 : 1000);
            QCOMPARE(lines.lines.size(), size == 999 ? 1 : 0);
        }
    }

    void unknownGeneratorMakesNothing()
    {
        Test::LineCatcher lines(LogCategory::Ambience);
        QVERIFY(GeneratedSoundscapes::generatedFile(QStringLiteral("x")).isEmpty());
        QCOMPARE(lines.lines, QStringList{QStringLiteral("unknown generator 'x'")});
        QVERIFY(!QFileInfo::exists(Core::ConfigManager::instance()->dataDir() + QStringLiteral("/ambience/x_v2.wav")));
        // The names are exact.
        QVERIFY(!GeneratedSoundscapes::generate(QStringLiteral("Rain"), m_first.path() + QStringLiteral("/Rain.wav")));
    }

    void writerStoppedMidWriteLeavesNoPartialFile()
    {
        const QString path = m_first.path() + QStringLiteral("/killed/waves.wav");
        const QString kept = m_first.path() + QStringLiteral("/killed/kept.wav");
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QByteArray old = QByteArray("RIFF-old");
        QVERIFY(Core::FileIo::writeFileAtomic(kept, old));
        const pid_t child = fork();
        if (child == 0) {
            // Past 1 MB the kernel kills the writer with SIGXFSZ, half-way through the file.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            const rlimit small{1 << 20, 1 << 20};
            setrlimit(RLIMIT_FSIZE, &small);
            std::signal(SIGXFSZ, SIG_DFL);
            GeneratedSoundscapes::generate(QStringLiteral("waves"), path);
            GeneratedSoundscapes::generate(QStringLiteral("waves"), kept);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);
        QVERIFY(!QFileInfo::exists(path));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
};

MB_TEST_MAIN(GeneratedSoundscapesTest)
#include "GeneratedSoundscapesTest.moc"
