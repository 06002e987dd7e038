#pragma once

#include <QWidget>

// The settings window, 488 by 600 px; it deletes itself when closed.
class SettingsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPanel(QWidget* parent = nullptr);
};
