#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;

// The extended window styles the effect windows ask for, as the Windows bits they are specified in.
// Desktop: NOACTIVATE takes no focus, TRANSPARENT lets input through (an empty input shape),
// TOOLWINDOW keeps the window off the task bar, and the window is raised to the top. LAYERED needs
// nothing here: translucency comes from the widget's translucent background. Sim: recorded only.
namespace Platform::ExtendedStyles {

constexpr quint32 Transparent = 0x00000020;
constexpr quint32 ToolWindow = 0x00000080;
constexpr quint32 Layered = 0x00080000;
constexpr quint32 NoActivate = 0x08000000;

// Adds the styles to a shown window and places it topmost without activating it.
void apply(QWidget* window, quint32 styles);

// Sim backend: one record per call, in order.
struct SimRecord
{
    const QWidget* window = nullptr;   // only compared, never followed: the window may be gone
    QString className;
    quint32 styles = 0;
};
QList<SimRecord> simRecords();
void simClearRecords();

class Backend
{
public:
    virtual ~Backend() = default;
    virtual void apply(QWidget* window, quint32 styles) = 0;
};

} // namespace Platform::ExtendedStyles
