#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The character page's room group: the nests and homes the user owns or can buy, and the gallery's
// unlocked pictures; a room not yet owned opens the shop at it.
class RoomGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RoomGroup(QWidget* parent = nullptr);

private:
    // True when a room can still be bought.
    bool fillRooms();

    QComboBox* m_list = nullptr;
};

// The character page's wallpaper group: the windows' wallpaper, the user's own pictures and the veil.
class WallpaperGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit WallpaperGroup(QWidget* parent = nullptr);

private:
    void connectRows(QComboBox* list, QPushButton* import, QPushButton* remove, QSlider* veil, QLabel* percent);
};
