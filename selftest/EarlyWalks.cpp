#include "selftest/EarlyWalks.h"

#include "selftest/WalkReport.h"

void spikeUpdate()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUpdate"), true);
}
