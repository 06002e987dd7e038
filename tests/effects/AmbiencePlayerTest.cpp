// The ambience list, playback with its fades and the sound settings, and the user's imported sounds.
// Nothing here listens for audio: log lines and the player's volume say what happens.
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "effects/AmbiencePlayer.h"
#include "tests/effects/EffectTestSupport.h"
#include "tests/effects/WavReading.h"
#include "tests/support/TestProfile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

using namespace Desktop;

namespace {

Core::ConfigManager* config()
{
    return Core::ConfigManager::instance();
}

QString userFolder()
{
    return config()->dataDir() + QStringLiteral("/ambience/user");
}

QJsonArray userIndex()
{
    return Core::FileIo::readJson(userFolder() + QStringLiteral("/list.json"), Core::FileIo::JsonShape::Object)
        .doc.object()
        .value(QLatin1String("items"))
        .toArray();
}

// A wave file's first twelve bytes before `rest`: enough to be taken, not to be played.
QByteArray wave(const QByteArray& rest)
{
    return QByteArray("RIFF\0\0\0\0WAVE", 12) + rest;
}

void writeUserIndex(const QJsonArray& items)
{
    QVERIFY(Core::FileIo::writeJson(userFolder() + QStringLiteral("/list.json"),
                                    QJsonDocument(QJsonObject{{QStringLiteral("items"), items}})));
}

QJsonObject item(const QString& file, const QString& name)
{
    return {{QStringLiteral("file"), file}, {QStringLiteral("name"), name}};
}

QStringList ids(const QList<Soundscape>& list)
{
    QStringList out;
    for (const Soundscape& s : list)
        out << s.id;
    return out;
}

// Two seconds of Ogg Vorbis at 44,100 Hz stereo, made by GStreamer's own tools.
QString oggFixture(const QString& folder)
{
    const QString path = folder + QStringLiteral("/Tune.ogg");
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty())
        return {};
    const int rc = QProcess::execute(tool, {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=88"),
                                            QStringLiteral("samplesperbuffer=1000"), QStringLiteral("!"),
                                            QStringLiteral("audio/x-raw,rate=44100,channels=2"), QStringLiteral("!"),
                                            QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("vorbisenc"),
                                            QStringLiteral("!"), QStringLiteral("oggmux"), QStringLiteral("!"),
                                            QStringLiteral("filesink"), QStringLiteral("location=") + path});
    return rc == 0 && QFileInfo(path).size() > 0 ? path : QString();
}

} // namespace

class AmbiencePlayerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Test::TestProfile> m_profile;
    std::unique_ptr<Test::LineCatcher> m_lines;
    QString m_savedWorkingFolder;

    AmbiencePlayer* player() { return AmbiencePlayer::instance(); }
    QMediaPlayer* media() { return player()->findChild<QMediaPlayer*>(); }

    // The player's volume after each of the next fade steps, until the fade ends.
    QList<int> fadeSteps()
    {
        QTimer* fade = player()->findChild<QTimer*>();
        if (!fade)
            return {};
        QList<int> steps;
        const auto connection = connect(fade, &QTimer::timeout, this, [&] { steps << media()->volume(); });
        const bool ended = QTest::qWaitFor([fade] { return !fade->isActive(); }, 5000);
        disconnect(connection);
        return ended ? steps : QList<int>{};
    }

private slots:
    void initTestCase()
    {
        m_savedWorkingFolder = QDir::currentPath();
        // Nothing has played yet in this process.
        QCOMPARE(player()->position(), qint64(-1));
    }

    void init()
    {
        m_profile = std::make_unique<Test::TestProfile>();
        // The last resource folder tried is relative to the working folder: each case has its own.
        QVERIFY(QDir::setCurrent(m_profile->root()));
        m_lines = std::make_unique<Test::LineCatcher>(LogCategory::Ambience);
        player()->setFadeTickForTests(2);
    }

    void cleanup()
    {
        player()->stop();
        player()->reset();
        m_lines.reset();
        QDir::setCurrent(m_savedWorkingFolder);
        m_profile.reset();
    }

    void generatedDefaultsThenUserSounds()
    {
        QDir().mkpath(userFolder());
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Mine.wav"), "RIFF");
        Core::FileIo::writeFileAtomic(config()->dataDir() + QStringLiteral("/ambience/x.wav"), "RIFF");
        writeUserIndex({item("Mine.wav", "Mine"), item("Gone.wav", "Gone"), item("../x.wav", "Outside"),
                        item("Unnamed.wav", ""), item("", "No file")});
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Unnamed.wav"), "RIFF");

        const QList<Soundscape> list = AmbiencePlayer::soundscapes();
        QCOMPARE(ids(list), QStringList({"rain", "waves", "fire", "forest", "user:Mine.wav", "user:Unnamed.wav"}));
        const QStringList names = {"雨声", "海浪", "壁炉", "森林夜", "Mine", "Unnamed.wav"};
        const QStringList kinds = {"gen:rain", "gen:waves", "gen:fire", "gen:forest", "user:Mine.wav", "user:Unnamed.wav"};
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i].name, names[i]);
            QCOMPARE(list[i].kind, kinds[i]);
        }
        QVERIFY(AmbiencePlayer::isUserSoundscape(QStringLiteral("user:Mine.wav")));
        QVERIFY(!AmbiencePlayer::isUserSoundscape(QStringLiteral("User:Mine.wav")));
    }

    void presetListReplacesTheDefaults()
    {
        const QString folder = m_profile->root() + QStringLiteral("/resources/ambience");
        const auto writePresets = [&folder](const QJsonArray& presets) {
            Core::FileIo::writeJson(folder + QStringLiteral("/ambience.json"),
                                    QJsonDocument(QJsonObject{{QStringLiteral("presets"), presets}}));
        };
        writePresets({QJsonObject{{"id", "brook"}, {"name", "Brook"}, {"kind", "file:brook.wav"}},
                      QJsonObject{{"id", "nokind"}, {"name", "No kind"}},
                      QJsonObject{{"id", "unnamed"}, {"kind", "gen:fire"}}});
        QList<Soundscape> list = AmbiencePlayer::soundscapes();
        QCOMPARE(ids(list), QStringList({"brook", "unnamed"}));
        QCOMPARE(list[0].name, QStringLiteral("Brook"));
        QVERIFY(list[1].name.isEmpty());

        // A shipped file missing from every folder: a warning, nothing plays.
        player()->play(QStringLiteral("brook"));
        QCOMPARE(m_lines->lines, QStringList{QStringLiteral("soundscape file not found: brook.wav")});
        QVERIFY(!media() || media()->state() == QMediaPlayer::StoppedState);

        // No usable element: the generated defaults again.
        writePresets({QJsonObject{{"id", "nokind"}, {"name", "No kind"}}});
        QCOMPARE(ids(AmbiencePlayer::soundscapes()), QStringList({"rain", "waves", "fire", "forest"}));
    }

    void startVolumeFollowsTheSettings_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("target");
        QTest::newRow("default") << true << 80 << 60;
        QTest::newRow("half") << true << 50 << 37;
        QTest::newRow("full") << true << 100 << 75;
        QTest::newRow("over full") << true << 200 << 100;
        QTest::newRow("one") << true << 1 << 0;
        QTest::newRow("sound off") << false << 80 << 0;
    }

    void startVolumeFollowsTheSettings()
    {
        QFETCH(bool, enabled);
        QFETCH(int, volume);
        QFETCH(int, target);
        config()->write(Core::Keys::audioEnabled, enabled);
        config()->write(Core::Keys::audioVolume, volume);
        player()->play(QStringLiteral("rain"));
        const QString path = config()->dataDir() + QStringLiteral("/ambience/rain_v2.wav");
        QCOMPARE(m_lines->lines.first(), QStringLiteral("generated %1 (3876 KB)").arg(path));
        if (target == 0) {
            QCOMPARE(m_lines->lines.mid(1), QStringList{QStringLiteral("start rain suppressed (sound off)")});
            QVERIFY(!media() || media()->state() == QMediaPlayer::StoppedState);
            return;
        }
        QCOMPARE(m_lines->lines.filter(QStringLiteral("start ")),
                 QStringList{QStringLiteral("start rain (%1) vol=%2").arg(path).arg(target)});
        // The fade-in: 600 ms in steps of 40 ms.
        const QList<int> steps = fadeSteps();
        QCOMPARE(steps.size(), 15);
        QCOMPARE(steps.first(), target * 40 / 600);
        QCOMPARE(steps.last(), target);
    }

    void soundSwitchedOffAndOnAgain()
    {
        player()->play(QStringLiteral("waves"));
        fadeSteps();
        QCOMPARE(media()->volume(), 60);
        m_lines->lines.clear();

        config()->write(Core::Keys::audioEnabled, false);
        player()->applyAudioSettings();
        QCOMPARE(m_lines->lines, QStringList{QStringLiteral("muted")});
        // Out in 300 ms, then the player stops.
        QList<int> steps = fadeSteps();
        QCOMPARE(steps.size(), 8);
        QCOMPARE(steps.first(), 60 - 60 * 40 / 300);
        QCOMPARE(steps.last(), 0);
        QCOMPARE(media()->state(), QMediaPlayer::StoppedState);

        m_lines->lines.clear();
        config()->write(Core::Keys::audioEnabled, true);
        config()->write(Core::Keys::audioVolume, 40);
        player()->applyAudioSettings();
        QCOMPARE(m_lines->lines.filter(QStringLiteral("start waves (")).size(), 1);
        QVERIFY(m_lines->lines.last().endsWith(QLatin1String("vol=30")));
        steps = fadeSteps();
        QCOMPARE(steps.size(), 15);
        QCOMPARE(steps.first(), 2);

        // A new volume while playing: a 300 ms fade there.
        config()->write(Core::Keys::audioVolume, 80);
        player()->applyAudioSettings();
        steps = fadeSteps();
        QCOMPARE(steps.size(), 8);
        QCOMPARE(steps.last(), 60);
    }

    void stopAndReplay()
    {
        player()->play(QStringLiteral("fire"));
        fadeSteps();
        // The same id again starts over with the fade-in.
        player()->play(QStringLiteral("fire"));
        QCOMPARE(media()->volume(), 0);
        QCOMPARE(fadeSteps().size(), 15);
        m_lines->lines.clear();

        for (const QString& id : {QStringLiteral("none"), QString()}) {
            player()->play(QStringLiteral("fire"));
            fadeSteps();
            m_lines->lines.clear();
            player()->play(id);
            QCOMPARE(m_lines->lines, QStringList{QStringLiteral("stop")});
            const QList<int> steps = fadeSteps();
            QCOMPARE(steps.size(), 18); // 700 ms
            QCOMPARE(media()->state(), QMediaPlayer::StoppedState);
        }
        // Stopped, the choice is forgotten: the sound coming back starts nothing, and stop says nothing.
        m_lines->lines.clear();
        player()->stop();
        player()->applyAudioSettings();
        QVERIFY(m_lines->lines.isEmpty());
    }

    void unknownIdChangesNothing()
    {
        player()->play(QStringLiteral("forest"));
        m_lines->lines.clear();
        player()->play(QStringLiteral("thunder"));
        QCOMPARE(m_lines->lines, QStringList{QStringLiteral("no such soundscape 'thunder'")});
        QCOMPARE(media()->state(), QMediaPlayer::PlayingState);
    }

    void switchedOffAtStartRemembersTheChoice()
    {
        config()->write(Core::Keys::audioEnabled, false);
        player()->play(QStringLiteral("rain"));
        QCOMPARE(m_lines->lines.last(), QStringLiteral("start rain suppressed (sound off)"));
        config()->write(Core::Keys::audioEnabled, true);
        player()->applyAudioSettings();
        QVERIFY(m_lines->lines.last().startsWith(QLatin1String("start rain (")));
    }

    void brokenUserSoundIsForgotten()
    {
        QString id;
        const QString source = m_profile->root() + QStringLiteral("/Noise.wav");
        Core::FileIo::writeFileAtomic(source, wave("and nothing a player can open"));
        QVERIFY(AmbiencePlayer::importFile(source, &id));
        player()->play(id);
        QVERIFY(QTest::qWaitFor([this] { return !m_lines->lines.filter(QStringLiteral("media error ")).isEmpty(); }, 5000));
        QTRY_COMPARE(media()->state(), QMediaPlayer::StoppedState);
        m_lines->lines.clear();
        player()->applyAudioSettings();
        QVERIFY(m_lines->lines.isEmpty());
    }

    void importNamesTheCopyAfterWhatIsThere()
    {
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Rain.wav"), "one");
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Rain (2).wav"), "two");
        const QString source = m_profile->root() + QStringLiteral("/Rain.WAV");
        Core::FileIo::writeFileAtomic(source, wave("three, as it stands"));
        QString id, error;
        QVERIFY(AmbiencePlayer::importFile(source, &id, &error));
        QCOMPARE(id, QStringLiteral("user:Rain (3).wav"));
        QVERIFY(error.isEmpty());
        QCOMPARE(Core::FileIo::readFile(userFolder() + QStringLiteral("/Rain (3).wav")).data, wave("three, as it stands"));
        QCOMPARE(userIndex(), QJsonArray{item("Rain (3).wav", "Rain (3)")});
        const QByteArray json = Core::FileIo::readFile(userFolder() + QStringLiteral("/list.json")).data;
        QVERIFY(json.indexOf("\"file\"") < json.indexOf("\"name\""));
        QCOMPARE(m_lines->lines.last(),
                 QStringLiteral("imported %1 -> %2").arg(source, userFolder() + QStringLiteral("/Rain (3).wav")));
        QVERIFY(ids(AmbiencePlayer::soundscapes()).endsWith(QStringLiteral("user:Rain (3).wav")));

        // No base name at all.
        Core::FileIo::writeFileAtomic(m_profile->root() + QStringLiteral("/.wav"), wave("x"));
        QVERIFY(AmbiencePlayer::importFile(m_profile->root() + QStringLiteral("/.wav"), &id));
        QCOMPARE(id, QStringLiteral("user:audio.wav"));
    }

    void importDecodesToTheProgramsFormat()
    {
        const QString source = oggFixture(m_profile->root());
        QVERIFY2(!source.isEmpty(), "gst-launch-1.0 (gstreamer1.0-tools) makes the fixture");
        // A second import while this one decodes is refused.
        QString busyError;
        bool busyResult = true;
        QTimer::singleShot(0, this, [&] {
            busyResult = AmbiencePlayer::importFile(source, nullptr, &busyError);
        });
        QString id, error;
        QVERIFY2(AmbiencePlayer::importFile(source, &id, &error), qPrintable(error));
        QVERIFY(!busyResult);
        QCOMPARE(busyError, QStringLiteral("busy"));
        QCOMPARE(id, QStringLiteral("user:Tune.wav"));
        const Test::WavFile wav = Test::readWav(userFolder() + QStringLiteral("/Tune.wav"));
        QVERIFY(wav.valid);
        QCOMPARE(wav.rate, 22050);
        QCOMPARE(wav.channels, 1);
        QCOMPARE(wav.bits, 16);
        QVERIFY2(std::abs(wav.samples.size() - 44100) < 1000, qPrintable(QString::number(wav.samples.size())));
        QCOMPARE(userIndex(), QJsonArray{item("Tune.wav", "Tune")});
        // Once done, the next import goes ahead.
        QVERIFY(AmbiencePlayer::importFile(source, &id, &error));
        QCOMPARE(id, QStringLiteral("user:Tune (2).wav"));
    }

    void importRefusals()
    {
        const auto refusal = [](const QString& source) {
            QString error, id = QStringLiteral("kept");
            const bool ok = AmbiencePlayer::importFile(source, &id, &error);
            return ok || id != QLatin1String("kept") ? QStringLiteral("imported") : error;
        };
        QCOMPARE(refusal(m_profile->root() + QStringLiteral("/missing.mp3")), QStringLiteral("file not found"));
        QCOMPARE(refusal(m_profile->root()), QStringLiteral("file not found"));
        Core::FileIo::writeFileAtomic(m_profile->root() + QStringLiteral("/a.txt"), "x");
        QCOMPARE(refusal(m_profile->root() + QStringLiteral("/a.txt")), QStringLiteral("unsupported: txt"));
        const QString fake = m_profile->root() + QStringLiteral("/fake.mp3");
        Core::FileIo::writeFileAtomic(fake, "words, not sound");
        QCOMPARE(refusal(fake), QStringLiteral("decode"));
        QCOMPARE(m_lines->lines.filter(QStringLiteral("decode failed %1: ").arg(fake)).size(), 1);
        // A ".wav" is copied as it is, so it must be a wave file: not text, not another RIFF kind.
        for (const QByteArray& bytes : {QByteArray("words, not sound"), QByteArray("RIFF\0\0\0\0AVI LIST", 16)}) {
            const QString notWave = m_profile->root() + QStringLiteral("/fake.wav");
            Core::FileIo::writeFileAtomic(notWave, bytes);
            QCOMPARE(refusal(notWave), QStringLiteral("not a RIFF/WAVE file"));
        }
        QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/fake.wav")));
        QVERIFY(userIndex().isEmpty());
    }

    void damagedIndexIsSetAside()
    {
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/list.json"), "{ not json");
        QCOMPARE(ids(AmbiencePlayer::soundscapes()).size(), 4);
        QCOMPARE(Core::FileIo::readFile(userFolder() + QStringLiteral("/list.json.bad")).data, QByteArray("{ not json"));
        const QString source = m_profile->root() + QStringLiteral("/Sea.wav");
        Core::FileIo::writeFileAtomic(source, wave(""));
        QVERIFY(AmbiencePlayer::importFile(source));
        QCOMPARE(userIndex(), QJsonArray{item("Sea.wav", "Sea")});
    }

    void removal()
    {
        const QString outside = config()->dataDir() + QStringLiteral("/ambience/x.wav");
        Core::FileIo::writeFileAtomic(outside, "keep");
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Mine.wav"), "RIFF");
        Core::FileIo::writeFileAtomic(userFolder() + QStringLiteral("/Stray.wav"), "RIFF");
        writeUserIndex({item("Mine.wav", "Mine"), item("../x.wav", "Outside")});

        for (const QString& id : {QStringLiteral("rain"), QStringLiteral("Mine.wav"), QStringLiteral("user:Stray.wav"),
                                  QStringLiteral("user:../x.wav")})
            QVERIFY2(!AmbiencePlayer::removeUserSoundscape(id), qPrintable(id));
        player()->play(QStringLiteral("user:../x.wav"));
        QCOMPARE(m_lines->lines.last(), QStringLiteral("no such soundscape 'user:../x.wav'"));
        QCOMPARE(Core::FileIo::readFile(outside).data, QByteArray("keep"));
        QVERIFY(QFileInfo::exists(userFolder() + QStringLiteral("/Stray.wav")));
        QCOMPARE(userIndex().size(), 2);

        // Removing the soundscape that plays stops it with the stop fade.
        player()->play(QStringLiteral("user:Mine.wav"));
        m_lines->lines.clear();
        QVERIFY(AmbiencePlayer::removeUserSoundscape(QStringLiteral("user:Mine.wav")));
        QCOMPARE(m_lines->lines, QStringList({QStringLiteral("stop"), QStringLiteral("removed user:Mine.wav")}));
        QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/Mine.wav")));
        QCOMPARE(userIndex(), QJsonArray());
        QCOMPARE(fadeSteps().size(), 18);
    }
};

MB_TEST_MAIN(AmbiencePlayerTest)
#include "AmbiencePlayerTest.moc"
