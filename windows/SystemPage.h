#pragma once

#include <QWidget>

// The system page: program-wide switches; two of them also tell their running service at once.
class SystemPage : public QWidget
{
    Q_OBJECT
public:
    explicit SystemPage(QWidget* parent = nullptr);
};
