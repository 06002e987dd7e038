#pragma once

#include <QObject>

namespace Core {

// Application-wide actions that several windows trigger.
class AppManager : public QObject
{
    Q_OBJECT
public:
    static AppManager* instance();
    void saveSettings();

private:
    AppManager() = default;
};

} // namespace Core
