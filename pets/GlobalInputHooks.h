#pragma once

#include "core/Singleton.h"
#include "platform/GlobalInput.h"

#include <QObject>
#include <QPoint>

namespace Desktop {

// Desktop-wide keyboard and mouse observation, held while the hub runs: key presses and clicks feed
// the usage counters, a late event is reported, and a left double click on the bare desktop is
// announced. Observation only; no event is held back, and no key code or text reaches the log.
class GlobalInputHooks : public QObject
{
    Q_OBJECT
public:
    static GlobalInputHooks* instance();
    // The first holder has the observation installed from the event loop.
    void acquire();
    // The last holder's release removes it.
    void release();

    // The procedures every observed event goes through, on the GUI thread.
    static void keyboardProc(const Platform::Input::KeyRecord& event);
    static void mouseProc(const Platform::Input::MouseRecord& event);
    static bool isDesktopWindow(const QPoint& point);

signals:
    void desktopDoubleClicked(const QPoint& screenPt);

private:
    friend class Core::Singleton<GlobalInputHooks>;
    GlobalInputHooks() = default;

    void install();

    int m_refCount = 0;
    bool m_installPending = false;
};

} // namespace Desktop
