#include "selftest/LateWalks.h"

#include "selftest/WalkReport.h"

void spikeRuler(MainWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeRuler"), false);
}

void spikeAmbience(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbience"), false);
}

void spikeAmbienceImport(MainWindow*, const QString&)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeAmbienceImport"), false);
}

void spikePomo(MainWindow*, bool)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikePomo"), false);
}

void spikeTaskWin(FuncWindow*)
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeTaskWin"), false);
}
