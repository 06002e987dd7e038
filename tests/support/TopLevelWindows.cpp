#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QWidget>

namespace Test {

QList<QWidget*> visibleTopLevels(const QString& objectName)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            found.append(w);
    }
    return found;
}

} // namespace Test
