#pragma once

#include <QString>
#include <QStringList>

// Lists of "id=count" entries, as the inventories and the feeding counters keep them.
namespace Core::CountList {

int indexOf(const QStringList& list, const QString& id);
int value(const QString& entry);
QString id(const QString& entry);
QString entry(const QString& id, int count);
// The count of `id` in the list; 0 when it is not listed.
int countOf(const QStringList& list, const QString& id);

} // namespace Core::CountList
