#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace Test {

// The visible top-level windows with this object name (toasts, previews: windows without a parent).
QList<QWidget*> visibleTopLevels(const QString& objectName);
// Deletes every top-level window with this object name, shown or not.
void deleteTopLevels(const QString& objectName);

} // namespace Test
