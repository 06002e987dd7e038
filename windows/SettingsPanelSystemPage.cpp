// The system page: program-wide switches; two of them also tell their running service at once.
#include "windows/SettingsPanel.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "effects/AmbiencePlayer.h"
#include "effects/DeleteShredWatcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QCheckBox* switchBox(QVBoxLayout* layout, const char* label, bool on, const std::function<void(bool)>& changed)
{
    auto* box = new QCheckBox(text(label));
    box->setCursor(Qt::PointingHandCursor);
    box->setChecked(on);
    QObject::connect(box, &QCheckBox::stateChanged, box,
                     [changed](int state) { changed(state == Qt::Checked); });
    layout->addWidget(box);
    return box;
}

void modeRow(QVBoxLayout* layout, const char* label, const char* tip, int mode,
             const std::function<void(int)>& changed)
{
    auto* row = new QHBoxLayout;
    auto* name = new QLabel(text(label));
    name->setToolTip(text(tip));
    auto* combo = new QComboBox;
    for (const char* item : Texts::SettingsModeNames)
        combo->addItem(text(item));
    combo->setToolTip(text(tip));
    combo->setCursor(Qt::PointingHandCursor);
    combo->setCurrentIndex(mode);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo, changed);
    row->addWidget(name);
    row->addWidget(combo);
    row->addStretch();
    layout->addLayout(row);
}

} // namespace

void SettingsPanel::buildSystemPage(QWidget* page)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* layout = new QVBoxLayout(page);

    auto* audio = new QGroupBox(text(Texts::SettingsAudioGroup));
    auto* audioLayout = new QVBoxLayout(audio);
    switchBox(audioLayout, Texts::SettingsAudioEnabled, config->audioEnabled(), [config](bool on) {
        config->setAudioEnabled(on);
        Desktop::AmbiencePlayer::instance()->applyAudioSettings();
    });
    layout->addWidget(audio);

    auto* system = new QGroupBox(text(Texts::SettingsSystemGroup));
    auto* systemLayout = new QVBoxLayout(system);
    switchBox(systemLayout, Texts::SettingsAutoStart, config->autoStart(),
              [config](bool on) { config->setAutoStart(on); });
    QCheckBox* shred = switchBox(systemLayout, Texts::SettingsDeleteShred, config->deleteShredEffect(), [config](bool on) {
        config->setDeleteShredEffect(on);
        Desktop::DeleteShredWatcher::instance()->setEnabled(on);
    });
    shred->setToolTip(text(Texts::SettingsDeleteShredTip));
    switchBox(systemLayout, Texts::SettingsAutoHide, config->autoHideOnFullscreen(),
              [config](bool on) { config->setAutoHideOnFullscreen(on); });
    switchBox(systemLayout, Texts::SettingsAnnounce, config->announceEnabled(),
              [config](bool on) { config->setAnnounceEnabled(on); });
    switchBox(systemLayout, Texts::SettingsLanAnnounce, config->lanAnnounceEnabled(),
              [config](bool on) { config->setLanAnnounceEnabled(on); });
    modeRow(systemLayout, Texts::SettingsIdleWalk, Texts::SettingsIdleWalkTip, int(config->idleWalkMode()),
            [config](int mode) { config->setIdleWalkMode(Core::WalkMode(mode)); });
    modeRow(systemLayout, Texts::SettingsHomeMode, Texts::SettingsHomeModeTip, config->homeMode(),
            [config](int mode) { config->setHomeMode(mode); });
    layout->addWidget(system);
    layout->addStretch();
}
