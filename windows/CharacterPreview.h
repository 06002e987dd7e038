#pragma once

#include <QDialog>

namespace Desktop {
class CharacterWidget;
}

// A small dialog showing one character alive above its title and description; deletes itself on close.
class CharacterPreview : public QDialog
{
    Q_OBJECT
public:
    CharacterPreview(const QString& characterId, const QString& title, const QString& description,
                     QWidget* parent = nullptr);
    ~CharacterPreview() override;

    Desktop::CharacterWidget* petWidget() const { return m_pet; }

private:
    Desktop::CharacterWidget* m_pet = nullptr;
};
