#include "tests/support/TopLevelWindows.h"

#include <QApplication>
#include <QPointer>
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

void deleteTopLevels(const QString& objectName)
{
    // Guarded: deleting one window may take others with it.
    QList<QPointer<QWidget>> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName)
            found.append(w);
    }
    for (const QPointer<QWidget>& w : found)
        delete w.data();
}

} // namespace Test
