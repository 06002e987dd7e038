#include "app/ExitDeadline.h"
#include "app/TerminationSignals.h"
#include "core/FileIo.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class ExitDeadlineTest : public QObject
{
    Q_OBJECT

    // The child's exit code, or -1 when it is still running after `waitMs` (it is then killed).
    static int exitCodeWithin(pid_t child, int waitMs)
    {
        QElapsedTimer clock;
        clock.start();
        int status = 0;
        while (clock.elapsed() < waitMs) {
            if (waitpid(child, &status, WNOHANG) == child)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            usleep(10000);
        }
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }

private slots:
    void aHungTeardownEndsWithTheLoopsCode()
    {
        const pid_t child = fork();
        if (child == 0) {
            App::endWithin(100, 7);
            for (;;)
                pause();
        }
        QVERIFY(child > 0);
        QCOMPARE(exitCodeWithin(child, 5000), 7);
    }

    void aTeardownThatEndsKeepsItsOwnCode()
    {
        const pid_t child = fork();
        if (child == 0) {
            App::endWithin(60000, 7);
            _exit(3);
        }
        QVERIFY(child > 0);
        QCOMPARE(exitCodeWithin(child, 5000), 3);
    }

    // SIGTERM ends the loop when the GUI thread is free, and the process at the deadline when it is
    // busy and never comes back to the loop; a file saved before the signal stays whole either way.
    void theSignalEndsTheProcessBusyOrNot()
    {
        const struct
        {
            const char* name;
            bool busy;
            int code; // 5: the loop ended and the program's own end ran; 0: the deadline ended it
        } cases[] = {{"idle loop", false, 5}, {"busy GUI thread", true, 0}};
        QTemporaryDir folder;
        for (const auto& c : cases) {
            const QString saved = folder.filePath(QString::fromLatin1(c.name));
            int ready[2];
            QVERIFY(pipe(ready) == 0);
            const pid_t child = fork();
            if (child == 0) {
                ::close(ready[0]);
                quitOnTerminationSignals(300);
                if (!Core::FileIo::writeFileAtomic(saved, QByteArray(64 * 1024, 'k')))
                    _exit(9);
                QTimer::singleShot(0, [fd = ready[1]] { [[maybe_unused]] const ssize_t n = ::write(fd, "r", 1); });
                if (c.busy) {
                    QTimer::singleShot(0, [] {
                        for (volatile bool spin = true; spin;) {
                        }
                    });
                }
                QCoreApplication::exec();
                _exit(5);
            }
            QVERIFY(child > 0);
            ::close(ready[1]);
            char byte = 0;
            QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
            ::close(ready[0]);
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(::kill(child, SIGTERM), 0);
            QCOMPARE(exitCodeWithin(child, 5000), c.code);
            QVERIFY2(clock.elapsed() < 3000, c.name);
            QCOMPARE(QFileInfo(saved).size(), qint64(64 * 1024));
        }
    }
};

MB_TEST_MAIN(ExitDeadlineTest)
#include "ExitDeadlineTest.moc"
