#include "effects/ReminderSound.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QThreadPool>

// The sound system's one-time set-up, done on a worker thread ahead of the first media player.
class MediaWarmupTest : public QObject
{
    Q_OBJECT

private slots:
    // The test process has a cache folder of its own, so GStreamer builds its registry anew, as on a
    // new profile: over a second on the GUI thread when the first player has to do it.
    void playerMadeAfterTheReminderSoundHoldsNoFrame()
    {
        Desktop::ReminderSound::instance();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(120000));
        QElapsedTimer clock;
        clock.start();
        QMediaPlayer player;
        QVERIFY2(clock.elapsed() < 250, qPrintable(QString::number(clock.elapsed())));
    }
};

MB_TEST_MAIN(MediaWarmupTest)
#include "MediaWarmupTest.moc"
