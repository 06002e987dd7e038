#include "effects/FireworkSound.h"

#include "core/EnvironmentOverrides.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QDir>

namespace Desktop {

void FireworkSound::ensureBank()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    QString folder = Env::text(Env::FireworkDir);
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/fireworks");
    const int cues = QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files).size();
    logInfo(LogCategory::FireworkSound, QStringLiteral("bank: %1 cue(s) in %2").arg(cues).arg(folder));
}

} // namespace Desktop
