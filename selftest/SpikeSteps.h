#pragma once

#include "core/Texts.h"

#include <QString>
#include <QVector>

#include <functional>

class QObject;
class QPushButton;
class QWidget;

// What the self-test walks share: the folder their pictures go to, the check on names that become
// file names, and the small steps several walks take.
namespace SelfTest {

// "selftest-out/", relative to the working folder; made when it is missing.
QString outputFolder();
// `name` inside the output folder, as the walks write and log it.
QString outputPath(const QString& name);
// An id that may become one file or folder name inside the output folder.
bool isSafeFileId(const QString& id);
using Texts::text;
// The widget rendered whole and saved as `name` in the output folder; false when the save fails.
bool saveGrab(QWidget* widget, const QString& name);
// Ends the event loop after `ms`.
void quitAfter(int ms);

} // namespace SelfTest

// Clicks every visible QPushButton below `root` whose text equals `text`; returns how many.
int spikeFindButtonByText(QWidget* root, const QString& text);
// The first QPushButton below `root` whose text equals `text`, hidden ones too unless `visibleOnly`.
QPushButton* spikeFirstButtonByText(QWidget* root, const QString& text, bool visibleOnly = false);
// The whole primary screen saved as PNG; false without a screen or when the save fails.
bool spikeGrabPrimaryScreen(const QString& path);
// Grabs the primary screen to `path` after `delayMs` and logs the outcome.
void spikeGrabScreenAfter(int delayMs, const QString& path);
// One screen grab per delay, to "playburst_<prefix>_t<k>.png" in the output folder.
void spikeGrabBurstFrames(const QString& prefix, const QVector<int>& delaysMs);
// The active QTimer objects below `root`.
int spikeCountActiveTimers(const QObject* root);
// Clicks the first "back" button below `root`, then calls step(index + 1) 150 ms later.
void spikeRunWhenReady(QWidget* root, const std::function<void(int)>& step, int index);
// Tests `condition` every 150 ms until it holds (done(true)) or `deadlineMs` has passed (done(false)).
void spikePollUntil(QObject* parent, const std::function<bool()>& condition, int deadlineMs,
                    const std::function<void(bool)>& done);
