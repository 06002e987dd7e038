// The reminder sound's gates, its fallbacks to the chime, its cut-off and the import of the user's sound.
// Nothing here listens for audio: the log lines say what was played.
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "effects/EffectsTexts.h"
#include "effects/ReminderSound.h"
#include "effects/WavWriter.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/support/TestProfile.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>
#include <vector>

using namespace Desktop;

namespace {

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

// A two-second tone, long enough to be playing when a shortened cut-off comes.
QString toneFile(const QString& folder)
{
    std::vector<double> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3 * std::sin(double(i) * 0.1);
    const QString path = folder + QStringLiteral("/tone.wav");
    writeWavSamples(path, samples.data(), qint64(samples.size()));
    return path;
}

QString storage(const QString& name)
{
    return ReminderSound::storageBasePath() + QLatin1Char('/') + name;
}

QByteArray contents(const QString& path)
{
    return Core::FileIo::readFile(path).data;
}

} // namespace

class ReminderSoundTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::LineCatcher> m_lines;

    ReminderSound* sound() { return ReminderSound::instance(); }

    // Waits until a line containing `part` came, or the time is up.
    bool waitForLine(const QString& part, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return !m_lines->lines.filter(part).isEmpty(); }, ms);
    }

private slots:
    void initTestCase()
    {
        // As at start-up: the chime is armed before the first reminder.
        const Test::TestProfile profile;
        const Test::LineCatcher lines(LogCategory::ReminderSound);
        ReminderSound::armChime();
        ReminderSound::armChime();
        QCOMPARE(lines.lines.filter(QStringLiteral("armed")),
                 QStringList{QStringLiteral("chime armed from qrc:/audio/reminder_chime.wav")});
    }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        m_lines = std::make_unique<Test::LineCatcher>(LogCategory::ReminderSound);
        config()->write(Core::Keys::reminderSoundEnabled, true);
        sound()->setTimeoutsForTests(10000, 3000);
    }

    void cleanup()
    {
        // Ends whatever still plays so no line of it reaches the next case.
        sound()->setTimeoutsForTests(1, 1);
        sound()->preview(QString());
        // The stopped player's last reports arrive within this spell.
        QTest::qWait(20);
        m_lines.reset();
        m_profile.reset();
    }

    void gates_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("reminderSound");
        QTest::addColumn<QString>("reminderLine");
        QTest::addColumn<QString>("previewLine");
        const QString off = QStringLiteral("skip: audio disabled or volume 0");
        const QString previewOff = QStringLiteral("preview skipped: audio disabled or volume 0");
        QTest::newRow("sound off") << false << 80 << true << off << previewOff;
        QTest::newRow("volume 0") << true << 0 << true << off << previewOff;
        QTest::newRow("volume -3") << true << -3 << true << off << previewOff;
        QTest::newRow("reminder sound off") << true << 80 << false << "skip: reminder sound switched off"
                                            << "play chime volume=80 isPlaying=";
        QTest::newRow("volume 150") << true << 150 << true << "play chime volume=100 isPlaying="
                                    << "play chime volume=100 isPlaying=";
    }

    void gates()
    {
        QFETCH(bool, audio);
        QFETCH(int, volume);
        QFETCH(bool, reminderSound);
        QFETCH(QString, reminderLine);
        QFETCH(QString, previewLine);
        config()->write(Core::Keys::audioEnabled, audio);
        config()->write(Core::Keys::audioVolume, volume);
        config()->write(Core::Keys::reminderSoundEnabled, reminderSound);

        sound()->playReminder();
        QCOMPARE(m_lines->lines.filter(QStringLiteral("play ")).size(), reminderLine.startsWith(QLatin1String("play")) ? 1 : 0);
        QVERIFY2(m_lines->lines.filter(reminderLine).size() == 1, qPrintable(m_lines->lines.join('\n')));
        m_lines->lines.clear();
        sound()->preview(QString());
        QVERIFY2(m_lines->lines.filter(previewLine).size() == 1, qPrintable(m_lines->lines.join('\n')));
    }

    void storedNameThatResolvesToNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("climbs out") << "../a";
        QTest::newRow("folder part") << "a/b";
        QTest::newRow("back slash") << "a\\b";
        QTest::newRow("missing") << "reminder_sound.mp3";
    }

    void storedNameThatResolvesToNothing()
    {
        QFETCH(QString, stored);
        // A file of that name beside the storage folder must not be what plays.
        Core::FileIo::writeFileAtomic(ReminderSound::storageBasePath() + QStringLiteral("/../a"), "x");
        config()->write(Core::Keys::reminderSoundFile, stored);
        sound()->playReminder();
        // Whether the chime reports playing depends on the machine's sound device.
        QStringList played = m_lines->lines.filter(QRegularExpression(QStringLiteral("^(stored|play)")));
        played.replaceInStrings(QRegularExpression(QStringLiteral("isPlaying=[01]$")), QStringLiteral("isPlaying=?"));
        QCOMPARE(played, QStringList({QStringLiteral("stored file %1 is gone, using the built-in chime").arg(stored),
                                      QStringLiteral("play chime volume=80 isPlaying=?")}));
        // A preview falls back the same way, without the warning.
        m_lines->lines.clear();
        sound()->preview(QString());
        QVERIFY(m_lines->lines.filter(QStringLiteral("is gone")).isEmpty());
        QCOMPARE(m_lines->lines.filter(QStringLiteral("play chime")).size(), 1);
        QVERIFY(ReminderSound::storedFilePath(stored).isEmpty() || !QFileInfo::exists(ReminderSound::storedFilePath(stored)));
    }

    void storedSoundIsPlayed()
    {
        QFile::copy(toneFile(m_profile->root()), storage(QStringLiteral("reminder_sound.wav")));
        config()->write(Core::Keys::reminderSoundFile, QStringLiteral("reminder_sound.wav"));
        sound()->playReminder();
        QCOMPARE(m_lines->lines.first(), QStringLiteral("play file=%1 volume=80").arg(storage(QStringLiteral("reminder_sound.wav"))));
    }

    void fileThatDoesNotPlayFallsBackOnce_data()
    {
        QTest::addColumn<int>("loadMs");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a sound") << 3000 << "";
        QTest::newRow("load never finishes") << 0 << "no LoadedMedia within 3000ms (status ";
    }

    void fileThatDoesNotPlayFallsBackOnce()
    {
        QFETCH(int, loadMs);
        QFETCH(QString, reason);
        sound()->setTimeoutsForTests(10000, loadMs);
        const QString fake = m_profile->root() + QStringLiteral("/song.mp3");
        Core::FileIo::writeFileAtomic(fake, "just some text, no sound at all\n");
        QSignalSpy errors(sound(), &ReminderSound::playbackError);
        sound()->preview(fake);
        QVERIFY(waitForLine(QStringLiteral("play chime")));
        // Later reports of the same playback (status, error) change nothing.
        QTest::qWait(300);
        const QStringList failed = m_lines->lines.filter(QStringLiteral("playback failed: "));
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().endsWith(QLatin1String(" -- falling back to the built-in chime")));
        QCOMPARE(errors.size(), 1);
        const QString message = errors.first().first().toString();
        QVERIFY2(failed.first() == QStringLiteral("playback failed: %1 -- falling back to the built-in chime").arg(message),
                 qPrintable(failed.first()));
        if (reason.isEmpty())
            QVERIFY2(message == QLatin1String("invalid media") || message.startsWith(QLatin1String("media error ")),
                     qPrintable(message));
        else
            QVERIFY2(message.startsWith(reason), qPrintable(message));
        QCOMPARE(m_lines->lines.filter(QStringLiteral("play chime volume=80")).size(), 1);
    }

    void playbackIsCutOff()
    {
        sound()->setTimeoutsForTests(150, 3000);
        sound()->preview(QString());
        QVERIFY(waitForLine(QStringLiteral("cut off at ")));
        QCOMPARE(m_lines->lines.filter(QStringLiteral("cut off at ")), QStringList{QStringLiteral("cut off at 10000ms file=")});

        m_lines->lines.clear();
        const QString tone = toneFile(m_profile->root());
        sound()->preview(tone);
        QVERIFY(waitForLine(QStringLiteral("cut off at ")));
        QCOMPARE(m_lines->lines.filter(QStringLiteral("cut off at ")),
                 QStringList{QStringLiteral("cut off at 10000ms file=%1").arg(tone)});
        QVERIFY(m_lines->lines.filter(QStringLiteral("playback failed")).isEmpty());
    }

    void importSizeLimit()
    {
        const QString source = m_profile->root() + QStringLiteral("/big.wav");
        QVERIFY(Core::FileIo::writeFileAtomic(source, wavHeader(0).leftJustified(8388608, 'a')));
        QString error = QStringLiteral("old");
        QCOMPARE(ReminderSound::importFile(source, &error), QStringLiteral("reminder_sound.wav"));
        QVERIFY(error.isEmpty());
        QCOMPARE(QFileInfo(storage(QStringLiteral("reminder_sound.wav"))).size(), 8388608);
        QCOMPARE(m_lines->lines.last(), QStringLiteral("imported %1 (8388608 bytes) -> reminder_sound.wav").arg(source));

        QVERIFY(Core::FileIo::writeFileAtomic(source, wavHeader(0).leftJustified(8388609, 'a')));
        QVERIFY(ReminderSound::importFile(source, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("file is 8388609 bytes, over the 8388608 byte limit"));
    }

    void importReplacesTheOlderSound()
    {
        Core::FileIo::writeFileAtomic(storage(QStringLiteral("reminder_sound.wav")), "old");
        const QString source = m_profile->root() + QStringLiteral("/X.MP3");
        Core::FileIo::writeFileAtomic(source, "ID3new");
        QCOMPARE(ReminderSound::importFile(source), QStringLiteral("reminder_sound.mp3"));
        QCOMPARE(QDir(ReminderSound::storageBasePath()).entryList(QDir::Files), QStringList{"reminder_sound.mp3"});
        QCOMPARE(contents(storage(QStringLiteral("reminder_sound.mp3"))), QByteArray("ID3new"));
        // The setting is the caller's to write.
        QVERIFY(config()->read(Core::Keys::reminderSoundFile).isEmpty());

        // The stored file itself: its name, nothing copied.
        m_lines->lines.clear();
        QCOMPARE(ReminderSound::importFile(storage(QStringLiteral("reminder_sound.mp3"))), QStringLiteral("reminder_sound.mp3"));
        QVERIFY(m_lines->lines.isEmpty());
        QCOMPARE(QDir(ReminderSound::storageBasePath()).entryList(QDir::Files), QStringList{"reminder_sound.mp3"});
    }

    void importRefusals()
    {
        QString error;
        QVERIFY(ReminderSound::importFile(m_profile->root() + QStringLiteral("/nothing.wav"), &error).isEmpty());
        QCOMPARE(error, QStringLiteral("not a readable file"));
        QVERIFY(ReminderSound::importFile(m_profile->root(), &error).isEmpty());
        QCOMPARE(error, QStringLiteral("not a readable file"));
        const QString bare = m_profile->root() + QStringLiteral("/chime");
        Core::FileIo::writeFileAtomic(bare, "x");
        QVERIFY(ReminderSound::importFile(bare, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("file has no extension"));
        QVERIFY(ReminderSound::importFile(bare, nullptr).isEmpty());
    }

    void importTakesOnlySound_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
        QTest::newRow("text named .mp3") << "notes.mp3" << QByteArray("买牛奶, 交电费\n") << false;
        QTest::newRow("empty .wav") << "empty.wav" << QByteArray() << false;
        QTest::newRow("PNG named .mp3") << "photo.mp3" << png << false;
        QTest::newRow("PNG named .wav") << "photo.wav" << png << false;
        QTest::newRow("wave file") << "ding.wav" << wavHeader(4) + QByteArray(4, '\0') << true;
        QTest::newRow("MP3 behind an ID3 tag") << "song.mp3"
                                               << QByteArray::fromHex("494433030000000000000fffb39000") << true;
        QTest::newRow("bare MPEG frame") << "bare.mp3" << QByteArray::fromHex("fffb900000000000") << true;
        QTest::newRow("Ogg") << "rain.ogg" << QByteArray("OggS\0\2") << true;
        QTest::newRow("FLAC") << "rain.flac" << QByteArray("fLaC\0\0\0\x22") << true;
        QTest::newRow("MPEG-4 audio") << "voice.m4a" << QByteArray::fromHex("0000001c66747970") + "M4A " << true;
        QTest::newRow("ASF") << "old.wma" << QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c00") << true;
    }

    void importTakesOnlySound()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        const QByteArray kept = wavHeader(2) + QByteArray(2, '\1');
        Core::FileIo::writeFileAtomic(storage(QStringLiteral("reminder_sound.wav")), kept);
        const QString source = m_profile->root() + QLatin1Char('/') + fileName;
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString error;
        const QString name = ReminderSound::importFile(source, &error);
        const QStringList stored = QDir(ReminderSound::storageBasePath()).entryList(QDir::Files);
        if (taken) {
            QCOMPARE(name, QStringLiteral("reminder_sound.") + QFileInfo(fileName).suffix());
            QCOMPARE(stored, QStringList{name});
            QCOMPARE(contents(storage(name)), bytes);
        } else {
            QVERIFY(name.isEmpty());
            QCOMPARE(error, QString::fromUtf8(Texts::ReminderImportNotAudio));
            QCOMPARE(stored, QStringList{QStringLiteral("reminder_sound.wav")});
            QCOMPARE(contents(storage(QStringLiteral("reminder_sound.wav"))), kept);
            QString asked;
            QVERIFY(!sound()->tryCandidate(source, &asked));
            QCOMPARE(asked, error);
        }
    }

    void aChosenFileIsReportedOnceItLoadedOrFailed_data()
    {
        QTest::addColumn<bool>("plays");
        QTest::newRow("a tone") << true;
        QTest::newRow("a wave header over nothing") << false;
    }

    void aChosenFileIsReportedOnceItLoadedOrFailed()
    {
        QFETCH(bool, plays);
        QString source = toneFile(m_profile->root());
        if (!plays) {
            source = m_profile->root() + QStringLiteral("/broken.wav");
            Core::FileIo::writeFileAtomic(source, QByteArray("RIFF\x24\0\0\0WAVE", 12).leftJustified(400, 'x'));
        }
        sound()->setTimeoutsForTests(10000, 500);
        QSignalSpy loaded(sound(), &ReminderSound::candidateLoaded);
        QSignalSpy failed(sound(), &ReminderSound::candidateFailed);
        QSignalSpy errors(sound(), &ReminderSound::playbackError);
        QVERIFY(sound()->tryCandidate(source));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.size() + failed.size() > 0, 10000);
        QCOMPARE(loaded.size(), plays ? 1 : 0);
        QCOMPARE(failed.size(), plays ? 0 : 1);
        if (plays)
            QCOMPARE(loaded.first().first().toString(), source);
        QVERIFY(errors.isEmpty());
        // Nothing is stored until the caller imports it, and a failed one sounds no chime.
        QVERIFY(QDir(ReminderSound::storageBasePath()).entryList(QDir::Files).isEmpty());
        QVERIFY(m_lines->lines.filter(QStringLiteral("play chime")).isEmpty());
        QVERIFY(!sound()->m_loadTimer->isActive());
    }

    void aBoxOpenOnAFailureSeesNoSecondOne()
    {
        sound()->setTimeoutsForTests(10000, 300);
        const QString fake = m_profile->root() + QStringLiteral("/song.mp3");
        Core::FileIo::writeFileAtomic(fake, "just some text, no sound at all\n");
        int shown = 0;
        bool settled = false;
        // As a modal box does: the event loop runs inside the slot until the box is closed.
        connect(sound(), &ReminderSound::playbackError, this, [this, &shown, &settled] {
            if (++shown == 1)
                settled = QTest::qWaitFor([this] { return !sound()->m_loadTimer->isActive(); }, 2000);
        });
        sound()->preview(fake);
        QTRY_VERIFY(shown > 0);
        QCOMPARE(shown, 1);
        QVERIFY(settled);
        QCOMPARE(m_lines->lines.filter(QStringLiteral("playback failed: ")).size(), 1);
        disconnect(sound(), &ReminderSound::playbackError, this, nullptr);
    }

    void failedFinalRenameRestoresTheOldSound()
    {
        Core::FileIo::writeFileAtomic(storage(QStringLiteral("reminder_sound.wav")), "old");
        // The destination is taken by a folder that is not empty, so the copy cannot move in.
        Core::FileIo::writeFileAtomic(storage(QStringLiteral("reminder_sound.ogg/inside")), "x");
        const QString source = m_profile->root() + QStringLiteral("/new.ogg");
        Core::FileIo::writeFileAtomic(source, "OggSnew");
        QString error;
        QVERIFY(ReminderSound::importFile(source, &error).isEmpty());
        QCOMPARE(error, QStringLiteral("could not move the copy into place"));
        QCOMPARE(contents(storage(QStringLiteral("reminder_sound.wav"))), QByteArray("old"));
        QCOMPARE(QDir(ReminderSound::storageBasePath()).entryList(QDir::Files), QStringList{"reminder_sound.wav"});
    }
};

MB_TEST_MAIN(ReminderSoundTest)
#include "ReminderSoundTest.moc"
