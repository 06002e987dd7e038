#include "platform/WindowFocus.h"

#include "platform/Backends.h"

#include <QWidget>

namespace Platform {

namespace {
// One active window and the requests that moved it; GUI thread only.
class FocusSim final : public FocusBackend
{
public:
    quint64 activeWindow() override { return active; }

    // The toolkit is told too, so the window's widgets hold the focus as on a desktop.
    void activate(QWidget* window, quint32 userTime) override
    {
        activateId(quint64(window->winId()), userTime);
        window->activateWindow();
    }

    void activateId(quint64 window, quint32 userTime) override
    {
        requests.append(QStringLiteral("activate %1 %2").arg(window).arg(userTime));
        active = window;
    }

    // The toolkit's flag is all a simulated window manager reads.
    void refuseKeyboard(QWidget*) override {}
    void followActiveWindow(std::function<void(quint64)> changed) override { follower = std::move(changed); }

    quint64 active = 0;
    QStringList requests;
    std::function<void(quint64)> follower;
};

FocusSim& sim()
{
    static FocusSim backend;
    return backend;
}
} // namespace

FocusBackend& simFocus()
{
    return sim();
}

void Focus::simSetActiveWindow(quint64 window)
{
    sim().active = window;
    sim().requests.clear();
}

void Focus::simDesktopActivates(quint64 window)
{
    sim().active = window;
    if (sim().follower)
        sim().follower(window);
}

QStringList Focus::simRequests()
{
    return sim().requests;
}

} // namespace Platform
