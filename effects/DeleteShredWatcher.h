#pragma once

#include "core/Singleton.h"

#include <QObject>
#include <QPoint>
#include <QString>

namespace Desktop {

// Watches the trash for files the user deletes, so the pets can show the shredder effect.
class DeleteShredWatcher : public QObject
{
    Q_OBJECT
public:
    static DeleteShredWatcher* instance();
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

signals:
    void filesDeleted(const QString& firstPath, int count, const QPoint& point);

private:
    friend class Core::Singleton<DeleteShredWatcher>;
    DeleteShredWatcher() = default;
    bool m_enabled = false;
};

} // namespace Desktop
