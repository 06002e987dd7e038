#pragma once

#include "pets/CharacterWidget.h"

#include <QTimer>

namespace Test {

// A look at the parts of a real pet window, for the tests whose case needs the real character and
// sprites behind a part. A case a part decides on its own belongs in the part's test on the fake view.
class PetWindowPeer
{
public:
    using W = const Desktop::CharacterWidget*;
    static Desktop::PetConfig* config(W w) { return w->m_config; }
    static Desktop::PetRenderer* renderer(W w) { return w->m_renderer; }
    static Desktop::PetSprites* sprites(W w) { return w->m_sprites; }
    static Desktop::PetNaps* naps(W w) { return w->m_naps; }
    static Desktop::PetGroundFood* groundFood(W w) { return w->m_groundFood; }
    static Desktop::PetMeals* meals(W w) { return w->m_meals; }
    static Desktop::PetMood* mood(W w) { return w->m_mood; }
    static Desktop::PetSpeech* speech(W w) { return w->m_speech; }
    static Desktop::PetMotion* motion(W w) { return w->m_motion; }
    static Desktop::PetHome* home(W w) { return w->m_home; }
    static Desktop::PetPlants* plants(W w) { return w->m_plants; }
    static Desktop::PetCare* care(W w) { return w->m_care; }
    static Desktop::PetTriggers* triggers(W w) { return w->m_triggers; }
    static Desktop::PetToys* toys(W w) { return w->m_toys; }
    static Desktop::PetExplore* explore(W w) { return w->m_explore; }
    static Desktop::PetPlacement* placement(W w) { return w->m_placement; }
    static Desktop::PetHotSwap* hotSwap(W w) { return w->m_hotSwap; }
    static Desktop::PetCommands* commands(W w) { return w->m_commands; }

    // ---- The frame tick and the outlines it cuts
    static void frameTick(Desktop::CharacterWidget* w) { w->onFrameTick(); }
    static bool tickResting(W w) { return w->m_tickResting; }
    static bool frameTimerActive(W w) { return w->m_frameTimer->isActive(); }
    static int outlinesCut(W w) { return w->m_outlinesCut; }
    static const QImage& renderedFrame(Desktop::CharacterWidget* w) { return w->renderedFrame(); }
    static void paintCharacter(W w, QPainter& p, const QRect& area) { w->paintCharacter(p, area); }
    static void reviewFrames(Desktop::CharacterWidget* w) { w->releaseUnplayedFrames(Desktop::PetAction::None); }

    // ---- States the input handlers read
    static bool sceneBusy(W w) { return w->m_sceneBusy; }
    static void setSceneBusy(Desktop::CharacterWidget* w, bool busy) { w->m_sceneBusy = busy; }
    static void setHotkeyHidden(Desktop::CharacterWidget* w, bool hidden) { w->m_hotkeyHidden = hidden; }
    static void setCornerMode(Desktop::CharacterWidget* w, bool on) { w->m_cornerMode = on; }
    static bool tryCast(Desktop::CharacterWidget* w, const QString& key, bool important) { return w->tryCast(key, important); }
    static void showContextMenu(Desktop::CharacterWidget* w, const QPoint& global) { w->showContextMenu(global); }
};

} // namespace Test
