#pragma once

#include <QPointer>
#include <QString>

class QDialog;
class QObject;
class QWidget;

// A modeless dialog of which one stands at a time and that is deleted when closed. Asked for while
// `open` (a member of `owner`) holds one, that one comes to the front and null is returned. Else a
// new one is made and kept in `open` until it finishes, so a call after closing, before the
// deferred delete, opens anew.
QDialog* openLoneDialog(QObject* owner, QPointer<QDialog>& open, QWidget* parent, const QString& objectName,
                        const QString& title);
