// A terminal's stand-in for the desktop walk: a small framed window that writes every key typed
// into it to its standard output, a line at each Return, and when it gains and loses the keyboard to
// its standard error. A dialog, so that a tiling window manager floats it instead of filling the
// screen with it. Arguments: the window's title, then X and Y.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTime>

#include <cstdio>

namespace {
class Recorder final : public QDialog
{
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool end = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = event->text();
        // Escape and the like stand in a line as a mark of their own.
        const QByteArray text = end ? QByteArray("\n") : typed.isEmpty() || typed.at(0).isPrint() ? typed.toUtf8() : QByteArray("<key>");
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }
    // When the window had the keyboard, on standard error: what a lost word is read against.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            const QByteArray mark = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8()
                                    + (event->type() == QEvent::WindowActivate ? " active\n" : " inactive\n");
            std::fwrite(mark.constData(), 1, size_t(mark.size()), stderr);
        }
        return QDialog::event(event);
    }
    void reject() override {}
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Recorder recorder;
    recorder.setWindowTitle(args.value(1, QStringLiteral("mb-keys")));
    recorder.setStyleSheet(QStringLiteral("background: white;"));
    recorder.setGeometry(args.value(2).toInt(), args.value(3).toInt(), 240, 120);
    recorder.show();
    return app.exec();
}
