#include "selftest/EarlyWalks.h"

#include "selftest/WalkReport.h"

void spikeFireworkPresets()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFireworkPresets"), true);
}

void spikeFireworkFrames()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFireworkFrames"), true);
}

void spikeFireworkLive()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeFireworkLive"), true);
}

void spikeSoundPlay()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundPlay"), true);
}

void spikeSoundOnce()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundOnce"), true);
}

void spikeSoundDevice()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundDevice"), true);
}

void spikeSoundCues()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundCues"), true);
}

void spikeSoundProbe()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundProbe"), true);
}

void spikeSoundLive()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeSoundLive"), true);
}

void spikeReminderSound()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeReminderSound"), true);
}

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

void spikeUpdate()
{
    SelfTest::reportWalkMissing(QStringLiteral("spikeUpdate"), true);
}
