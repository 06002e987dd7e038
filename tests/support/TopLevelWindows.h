#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace Test {

// The visible top-level windows with this object name (toasts, previews: windows without a parent).
QList<QWidget*> visibleTopLevels(const QString& objectName);

} // namespace Test
