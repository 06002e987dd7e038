#pragma once

#include <QPointer>
#include <QWidget>

namespace Desktop {
class CharacterWidget;
}

// The hidden host window: owns the companion hub's start and lives until the event loop returns.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The primary pet widget, or null while there is none.
    Desktop::CharacterWidget* characterWidget() const;

private:
    QPointer<Desktop::CharacterWidget> m_primary;
};
