#include "tools/FuncWindow.h"

FuncWindow::FuncWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FuncWindow"));
}
