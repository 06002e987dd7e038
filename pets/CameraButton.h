#pragma once

#include <QWidget>

namespace Desktop {

// The round pink button with a camera glyph that floats over the nest's corner while a family
// portrait shows: its own always-on-top window, so it can stick out of the nest. It only draws
// itself and reports hover and clicks; the hub places, shows and hides it.
class CameraButton : public QWidget
{
    Q_OBJECT
public:
    explicit CameraButton(QWidget* parent = nullptr);
    ~CameraButton() override;

    static int side() { return 46; }

signals:
    void hoverChanged(bool inside);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    WId m_hwnd = 0;
    bool m_pressed = false;
};

} // namespace Desktop
