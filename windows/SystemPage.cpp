#include "windows/SystemPage.h"

#include "windows/SettingsRows.h"

#include "core/ConfigManager.h"
#include "core/SettingsKeys.h"
#include "core/Texts.h"
#include "effects/AmbiencePlayer.h"
#include "effects/DeleteShredWatcher.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using SettingsRows::modeRow;
using SettingsRows::switchRow;
using Texts::text;

SystemPage::SystemPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* audio = new QGroupBox(text(Texts::SettingsAudioGroup));
    auto* audioLayout = new QVBoxLayout(audio);
    switchRow(audioLayout, Texts::SettingsAudioEnabled, Core::Keys::audioEnabled,
              [](bool) { Desktop::AmbiencePlayer::instance()->applyAudioSettings(); });
    layout->addWidget(audio);

    auto* system = new QGroupBox(text(Texts::SettingsSystemGroup));
    auto* systemLayout = new QVBoxLayout(system);
    switchRow(systemLayout, Texts::SettingsAutoStart, Core::Keys::autoStart,
              [](bool on) { Core::ConfigManager::instance()->applyAutoStart(on); });
    QCheckBox* shred = switchRow(systemLayout, Texts::SettingsDeleteShred, Core::Keys::deleteShredEffect,
                                 [](bool on) { Desktop::DeleteShredWatcher::instance()->setEnabled(on); });
    shred->setToolTip(text(Texts::SettingsDeleteShredTip));
    switchRow(systemLayout, Texts::SettingsAutoHide, Core::Keys::autoHideOnFullscreen);
    switchRow(systemLayout, Texts::SettingsAnnounce, Core::Keys::announceEnabled);
    switchRow(systemLayout, Texts::SettingsLanAnnounce, Core::Keys::lanAnnounceEnabled);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    modeRow(systemLayout, Texts::SettingsIdleWalk, Texts::SettingsIdleWalkTip,
            int(config->read(Core::Keys::idleWalkMode)),
            [config](int mode) { config->setIdleWalkMode(Core::WalkMode(mode)); });
    modeRow(systemLayout, Texts::SettingsHomeMode, Texts::SettingsHomeModeTip, Core::Keys::homeMode);
    layout->addWidget(system);
    layout->addStretch();
}
