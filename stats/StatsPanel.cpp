#include "stats/StatsPanel.h"

StatsPanel::StatsPanel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 500);
}
