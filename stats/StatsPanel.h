#pragma once

#include <QWidget>

// The statistics window, 420 by 500 px; it deletes itself when closed.
class StatsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StatsPanel(QWidget* parent = nullptr);
};
