#pragma once

#include "tests/support/PlantedSettings.h"

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace Test {

// A throw-away user profile: HOME, the XDG folders and the temporary folder point into a fresh
// temporary directory, the log goes there too, and every resettable process-wide object (the settings
// store among them) is rebuilt over it; they are dropped again when the profile goes.
class TestProfile
{
public:
    TestProfile();
    ~TestProfile();

    QString root() const { return m_dir.path(); }
    QString configDir() const;   // the per-user config folder (holds mossbell.ini)
    QString dataDir() const;     // the per-user data folder
    QString logDir() const { return root() + QStringLiteral("/log"); }
    QString iniPath() const { return configDir() + QStringLiteral("/mossbell.ini"); }
    // Today's log file of the logger.
    QString logFile() const;
    QString logText() const;

    // Writes an INI fixture before the store is built; the next ConfigManager::instance() reads it.
    // For a test of the file's own text: other fixtures plant their keys.
    void writeIni(const QString& content);
    // Keys stored before the store is built, as an earlier run left them; the next
    // ConfigManager::instance() reads them.
    PlantedSettings plant();
    // Drops the store so the next ConfigManager::instance() reads the file anew (a restart).
    static void restartStore();

private:
    QTemporaryDir m_dir;
    QByteArray m_savedHome;
};

// Environment of every test process, applied before the application object exists.
void prepareTestProcess();
// What must end before the application object goes: the sound players' loads.
void endTestProcess();

} // namespace Test

// Like QTEST_MAIN, on a temporary profile with the program's application set-up.
#define MB_TEST_MAIN(TestClass)                                                                             \
    int main(int argc, char** argv)                                                                         \
    {                                                                                                       \
        Test::prepareTestProcess();                                                                         \
        QApplication app(argc, argv);                                                                       \
        App::configureApplication(app);                                                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                            \
        TestClass tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                          \
        const int code = QTest::qExec(&tc, argc, argv);                                                     \
        Test::endTestProcess();                                                                             \
        return code;                                                                                        \
    }

#include "app/Application.h"
#include <QApplication>
