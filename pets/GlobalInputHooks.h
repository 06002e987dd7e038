#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QPoint>

namespace Desktop {

// Desktop-wide keyboard and mouse observation shared by the companions; held while the hub runs.
class GlobalInputHooks : public QObject
{
    Q_OBJECT
public:
    static GlobalInputHooks* instance();
    void acquire();
    void release();
    bool isHeld() const { return m_held; }

signals:
    void desktopDoubleClicked(const QPoint& global);

private:
    friend class Core::Singleton<GlobalInputHooks>;
    GlobalInputHooks() = default;
    bool m_held = false;
};

} // namespace Desktop
