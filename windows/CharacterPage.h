#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

// The character page: the pet's name, the speech bubbles' font, picture and text colour, then the
// room and the windows' wallpaper.
class CharacterPage : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterPage(QWidget* parent = nullptr);

private:
    void addFontRows(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout);
    void addPictureRows(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout);
    void addColorRow(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout);
    void connectPictureRows();
    void connectColorRow();

    QLabel* m_thumbnail = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_restore = nullptr;
    QSlider* m_strength = nullptr;
    QLabel* m_percent = nullptr;
    QPushButton* m_colorButton = nullptr;
    QPushButton* m_automatic = nullptr;
};
