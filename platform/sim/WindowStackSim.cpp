#include "platform/WindowStack.h"

#include "platform/Backends.h"

#include <QWidget>

namespace Platform {

namespace {
// A stack of window ids, top first, that the requests reorder as a desktop would; GUI thread only.
class WindowStackSim final : public WindowStackBackend
{
public:
    QList<quint64> topFirst() override { return stack; }

    void placeBelow(quint64 window, quint64 sibling) override
    {
        requests.append(QStringLiteral("below %1 %2").arg(window).arg(sibling));
        if (!stack.contains(sibling))
            return;
        stack.removeAll(window);
        stack.insert(stack.indexOf(sibling) + 1, window);
    }

    void raise(QWidget* window) override
    {
        const quint64 id = quint64(window->winId());
        requests.append(QStringLiteral("raise %1").arg(id));
        stack.removeAll(id);
        stack.prepend(id);
    }

    void followRestacking(std::function<void()> restacked) override { follower = std::move(restacked); }

    QList<quint64> stack;
    QStringList requests;
    std::function<void()> follower;
};

WindowStackSim& sim()
{
    static WindowStackSim backend;
    return backend;
}
} // namespace

WindowStackBackend& simWindowStack()
{
    return sim();
}

void WindowStack::simSetStack(const QList<quint64>& topFirst)
{
    sim().stack = topFirst;
    sim().requests.clear();
}

QList<quint64> WindowStack::simStack()
{
    return sim().stack;
}

QStringList WindowStack::simRequests()
{
    return sim().requests;
}

void WindowStack::simRestacked()
{
    if (sim().follower)
        sim().follower();
}

} // namespace Platform
