#include "core/Singleton.h"

#include <utility>
#include <vector>

namespace Core::Singletons {

namespace {
struct Alive
{
    void* key;
    std::function<void()> reset;
};

// In the order built.
std::vector<Alive>& alive()
{
    static auto* list = new std::vector<Alive>;
    return *list;
}
} // namespace

void noteBuilt(void* key, std::function<void()> reset)
{
    alive().push_back({key, std::move(reset)});
}

void noteGone(void* key)
{
    std::vector<Alive>& list = alive();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->key == key) {
            list.erase(it);
            return;
        }
    }
}

void resetAll()
{
    // A destructor may build another object again; it is reset in turn.
    while (!alive().empty()) {
        const std::function<void()> reset = alive().back().reset;
        reset();
    }
}

} // namespace Core::Singletons
