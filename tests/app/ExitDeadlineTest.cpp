#include "app/ExitDeadline.h"
#include "tests/support/TestProfile.h"

#include <QElapsedTimer>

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
};

MB_TEST_MAIN(ExitDeadlineTest)
#include "ExitDeadlineTest.moc"
