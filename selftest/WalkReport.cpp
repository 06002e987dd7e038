#include "selftest/WalkReport.h"

#include "core/Logger.h"

#include <QCoreApplication>
#include <QTimer>

namespace SelfTest {

void reportWalkMissing(const QString& walk, bool endsEventLoop)
{
    logWarning(LogCategory::SelfTest, walk + QStringLiteral(": walk not available in this build"));
    if (endsEventLoop)
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace SelfTest
