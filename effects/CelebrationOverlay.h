#pragma once

// The full-screen celebration burst over the desktop.
class CelebrationOverlay
{
public:
    static void showCelebration();
};
