#pragma once

#include <QCamera>
#include <QPoint>
#include <QWidget>

class QPushButton;
class QVideoWidget;

// A small frameless live preview of the default camera; says so when there is none. One at a time:
// closing it stops the camera and deletes it, and the next request builds a fresh one.
class CameraWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    // The open window, built hidden when none exists.
    static CameraWindow* instance();
    // Shows, raises and activates it and starts its camera when it has one.
    void showAndStart();
    void toggleMaximized();
    void onCameraStatus(QCamera::Status status);
    void onCameraError(QCamera::Error error);
    void stopCamera();

    // Centred in an available area of this size; its offset does not enter.
    static QPoint initialPosition(const QSize& available);

    ~CameraWindow() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CameraWindow();

    QCamera* m_camera = nullptr;
    QVideoWidget* m_videoWidget = nullptr;
    QPoint m_dragOffset;
    QPushButton* m_maximizeButton = nullptr;
};
