#include "app/Application.h"
#include "app/ExitDeadline.h"
#include "core/Logger.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    App::prepareEnvironment();
    QApplication app(argc, argv);
    App::setUpApplication(app);

    const int early = App::runStartup(app);
    if (early >= 0) {
        Logger::instance().writePendingRepeats();
        App::endWithin(App::exitDeadlineMs(), early);
        return early;
    }

    const int code = QApplication::exec();
    Logger::instance().writePendingRepeats();
    logInfo(LogCategory::Main, QStringLiteral("event loop ended, code ") + QString::number(code));
    App::shutDown();
    App::endWithin(App::exitDeadlineMs(), code);
    return code;
}
