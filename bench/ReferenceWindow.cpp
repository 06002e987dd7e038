// The reference beside which the bench measures the program: a 200x200 translucent window that
// repaints 20 times a second, drawn without GL, as a plain Qt 5 program would.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Pulse : public QWidget
{
public:
    Pulse()
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(200, 200);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_step = (m_step + 1) % 20;
            update();
        });
        m_timer.start(50);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(m_step * 18, 180, 230, 220));
        const int inset = 20 + m_step;
        p.drawEllipse(rect().adjusted(inset, inset, -inset, -inset));
    }

private:
    QTimer m_timer;
    int m_step = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    Pulse pulse;
    pulse.move(600, 400);
    pulse.show();
    return app.exec();
}
