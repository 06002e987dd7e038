#include "selftest/EarlyWalks.h"

#include "selftest/WalkReport.h"

void spikeEyeCare()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeEyeCare"), true);
}

void spikeUpdate()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUpdate"), true);
}
