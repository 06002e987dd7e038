#include "selftest/EarlyWalks.h"

#include "selftest/WalkReport.h"

void spikeEyeCare()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeEyeCare"), true);
}

void spikeDiary()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeDiary"), true);
}

void spikeRulerUi()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRulerUi"), true);
}

void spikeToolBar()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeToolBar"), true);
}

