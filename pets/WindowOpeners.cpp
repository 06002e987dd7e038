#include "pets/WindowOpeners.h"

namespace Desktop::WindowOpeners {

namespace {
Openers& current()
{
    static Openers openers;
    return openers;
}
} // namespace

void set(Openers openers)
{
    current() = std::move(openers);
}

const Openers& get()
{
    return current();
}

} // namespace Desktop::WindowOpeners
