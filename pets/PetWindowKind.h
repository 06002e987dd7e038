#pragma once

namespace Desktop {

// What a pet window is for; the numbers are the ones the construction log prints.
enum class PetWindowKind {
    Desktop = 0,   // a slot's companion on the desktop
    Preview = 1,   // a slotless picture of a character inside another window
};

} // namespace Desktop
