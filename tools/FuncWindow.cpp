#include "tools/FuncWindow.h"

#include "core/Logger.h"

#include <QPointer>

namespace {
QPointer<FuncWindow>& openWindow()
{
    static QPointer<FuncWindow> open;
    return open;
}
} // namespace

FuncWindow::FuncWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FuncWindow"));
}

FuncWindow* FuncWindow::current()
{
    return openWindow();
}

void FuncWindow::showWindow(QWidget* parent)
{
    Q_UNUSED(parent)
    if (!openWindow()) {
        openWindow() = new FuncWindow(nullptr);
        openWindow()->setAttribute(Qt::WA_DeleteOnClose);
    }
    openWindow()->show();
    openWindow()->raise();
    openWindow()->activateWindow();
}

void FuncWindow::openTimedEventEditor(const QString& text, QWidget* parent)
{
    showWindow(parent);
    logInfo(QStringLiteral("FuncWindow"), QStringLiteral("timed event: new, prefilled (%1 chars)").arg(text.size()));
}

void FuncWindow::openFavorites(QWidget* parent)
{
    showWindow(parent);
    logInfo(QStringLiteral("FuncWindow"), QStringLiteral("favorites page"));
}
