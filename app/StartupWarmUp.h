#pragma once

#include <memory>

class QThread;

namespace App {

// Qt's one-time set-ups that the path to the first companion would otherwise meet on the GUI thread,
// done by two workers while start-up goes on: one loads the TLS library (the reachability check is
// HTTPS), the other the network stack's plugins, the image plugins and the font database, in the
// order start-up meets them. Each set-up is process-wide and guarded by Qt's own lock, so whoever
// needs one first waits for it rather than doing it twice. Built once the application object is set
// up, and waits for its workers when it goes, so they never outlive what they use.
class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

private:
    std::unique_ptr<QThread> m_tls;
    std::unique_ptr<QThread> m_plugins;
};

} // namespace App
