#include "companion/Character.h"

namespace Desktop {

Character::Character(QObject* parent)
    : QObject(parent)
{
    // The signal names the alias, so queued connections and spies need it known by that name.
    static const int registered = qRegisterMetaType<ActionType>("Desktop::ActionType");
    Q_UNUSED(registered)
}

Character::~Character() = default;

void Character::setCurrentAction(ActionType action)
{
    if (action == m_currentAction)
        return;
    m_currentAction = action;
    emit actionChanged(action);
}

QString Character::petActionFor(ActionType action)
{
    static const char* const names[] = {"idle_breath",   "interact_follow", "idle_stretch",   "interact_click",
                                        "command_yes",   "emotion_sad",     "interact_hello", "interact_click"};
    if (action < 0 || action > 7)
        return {};
    return QString::fromLatin1(names[action]);
}

} // namespace Desktop
