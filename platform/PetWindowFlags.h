#pragma once

class QWidget;

// How the desktop shows the pets' small always-on-top windows.
namespace Platform {

// Frameless tool window that stays on top, has a translucent background and takes no focus when shown.
void applyPetWindowFlags(QWidget* window);

// Whether a compositing manager blends translucent windows. Without one the pets cut their window
// to the drawn pixels (a shape mask) so the surround stays see-through. Asked once per process.
bool desktopComposites();

class PetWindowBackend
{
public:
    virtual ~PetWindowBackend() = default;
    virtual bool composites() = 0;
};

} // namespace Platform
