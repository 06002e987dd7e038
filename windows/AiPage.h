#pragma once

#include <QWidget>

// The AI page: the chat service's key, address and model, each written trimmed on every change.
class AiPage : public QWidget
{
    Q_OBJECT
public:
    explicit AiPage(QWidget* parent = nullptr);
};
