#include "selftest/AudioProbes.h"
#include "selftest/FireworkWalks.h"
#include "selftest/SpikeSteps.h"
#include "tests/support/TestProfile.h"

#include <QAudioFormat>
#include <QtEndian>

namespace {

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QAudioFormat pcmFormat(int rate, int channels, int bits)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleSize(bits);
    return format;
}

} // namespace

class WalkRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void stripTimesAndKeyFrames()
    {
        const QVector<int> times = SelfTest::fireworkStripTimes(3500);
        QCOMPARE(times.size(), 24);
        QCOMPARE(times.mid(0, 3), (QVector<int>{0, 152, 304}));
        QCOMPARE(times.last(), 3500);
        QVector<int> keys;
        for (int tile : SelfTest::FireworkKeyTiles)
            keys << times.at(tile);
        QCOMPARE(keys, (QVector<int>{152, 760, 1826, 3043}));
        // The 64-bit product keeps the longest show's times exact.
        QCOMPARE(SelfTest::fireworkStripTimes(60000).at(22), 57391);
    }

    void framesParameters_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("width");
        QTest::newRow("unset") << QByteArray() << 40 << 640;
        QTest::newRow("zero") << QByteArray("0") << 1 << 32;
        QTest::newRow("negative") << QByteArray("-7") << 1 << 32;
        QTest::newRow("ten") << QByteArray("10") << 10 << 32;
        QTest::newRow("plain") << QByteArray("800") << 800 << 800;
        QTest::newRow("not a number") << QByteArray("12px") << 40 << 640;
    }

    void framesParameters()
    {
        QFETCH(QByteArray, raw);
        QTEST(SelfTest::fireworkFramesStep(raw), "step");
        QTEST(SelfTest::fireworkFramesWidth(raw), "width");
    }

    void liveGrabsAndQuit()
    {
        QCOMPARE(SelfTest::fireworkLiveGrabDelays(800), (QVector<int>{300, 240, 440, 640, 800}));
        QCOMPARE(800 + SelfTest::FireworkLiveQuitAfterMs, 2000);
    }

    void fileIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "golden_willow" << true;
        QTest::newRow("dots and dashes inside") << "a.b-c_1" << true;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("dots only") << ".." << false;
        QTest::newRow("leading dot") << ".hidden" << false;
        QTest::newRow("separator") << "a/b" << false;
        QTest::newRow("back slash") << "a\\b" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not ascii") << "烟花" << false;
    }

    void fileIds()
    {
        QFETCH(QString, id);
        QTEST(SelfTest::isSafeFileId(id), "safe");
    }

    void wavData_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("samples");
        const QByteArray head = QByteArray("RIFF") + le32(100) + "WAVEfmt " + le32(16) + QByteArray(16, '\1');
        QTest::newRow("plain") << head + "data" + le32(4) + "abcd" << QByteArray("abcd");
        QTest::newRow("stops at the stated length") << head + "data" + le32(2) + "abcd" << QByteArray("ab");
        QTest::newRow("stated past the end") << head + "data" + le32(1000) + "abc" << QByteArray("abc");
        QTest::newRow("first tag wins") << QByteArray("LISTdata") + le32(3) + "xyz" + "data" + le32(2) + "ok"
                                        << QByteArray("xyz");
        QTest::newRow("no chunk") << head + "dat" << QByteArray();
        QTest::newRow("tag without a full length") << head + "data" + "\2\0" << QByteArray();
    }

    void wavData()
    {
        QFETCH(QByteArray, file);
        Test::TestProfile profile;
        const QString path = profile.root() + QStringLiteral("/s.wav");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QTEST(spikeReadWavData(path), "samples");
        QVERIFY(spikeReadWavData(profile.root() + QStringLiteral("/missing.wav")).isEmpty());
    }

    void pcmSeconds()
    {
        QCOMPARE(QString::number(spikePcmSeconds(88200, pcmFormat(44100, 1, 16)), 'f', 2), QStringLiteral("1.00"));
        QCOMPARE(QString::number(spikePcmSeconds(88200, pcmFormat(48000, 2, 16)), 'f', 2), QStringLiteral("0.46"));
        QCOMPARE(spikePcmSeconds(88200, pcmFormat(44100, 0, 16)), 0.0);
    }

    void soundFileNames()
    {
        QCOMPARE(spikeResolveSoundFile(QStringLiteral("some/where/x.WAV")), QStringLiteral("some/where/x.WAV"));
        QCOMPARE(spikeResolveSoundFile(QStringLiteral("c:\\x")), QStringLiteral("c:\\x.wav"));
        const QString boom = spikeResolveSoundFile(QStringLiteral("boom"));
        QVERIFY2(boom.endsWith(QStringLiteral("/resources/sounds/boom.wav")) && QFile::exists(boom), qPrintable(boom));
        // None of the folders has it: the program's own folder is named all the same.
        QCOMPARE(spikeResolveSoundFile(QString()),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/resources/sounds/.wav"));
    }
};

MB_TEST_MAIN(WalkRulesTest)
#include "WalkRulesTest.moc"
