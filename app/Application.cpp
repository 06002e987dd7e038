#include "app/Application.h"

#include "app/Logger.h"
#include "app/Texts.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QFont>

// Built-in resources live in the core library; a static library's resources need registering.
static void registerBuiltInResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace App {

void prepareEnvironment()
{
    // The program draws with the raster engine only; loading the GL stack would cost ~50 MiB.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QString::fromUtf8(Texts::AppName));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    app.setQuitOnLastWindowClosed(false);
    registerBuiltInResources();
    // The family the program is designed with resolves to the installed CJK face.
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

int runStartup(QApplication& app)
{
    Q_UNUSED(app)
    logInfo(QStringLiteral("Main"), QStringLiteral("start, platform ") + Platform::backendName());
    return -1;
}

} // namespace App
