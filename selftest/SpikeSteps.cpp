#include "selftest/SpikeSteps.h"

#include "core/Logger.h"
#include "tools/ToolsTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int PollIntervalMs = 150;
constexpr int NextStepMs = 150;
} // namespace

namespace SelfTest {

QString outputFolder()
{
    // Made when missing, so a walk started from any working folder can save its pictures.
    const QString folder = QStringLiteral("selftest-out/");
    QDir().mkpath(folder);
    return folder;
}

QString outputPath(const QString& name)
{
    return outputFolder() + name;
}

bool isSafeFileId(const QString& id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return !id.startsWith(QLatin1Char('.')) && plain.match(id).hasMatch();
}

bool saveGrab(QWidget* widget, const QString& name)
{
    return widget->grab().save(outputPath(name), "PNG");
}

void quitAfter(int ms)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace SelfTest

QPushButton* spikeFirstButtonByText(QWidget* root, const QString& text, bool visibleOnly)
{
    if (!root)
        return nullptr;
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && (!visibleOnly || button->isVisible()))
            return button;
    }
    return nullptr;
}

int spikeFindButtonByText(QWidget* root, const QString& text)
{
    if (!root)
        return 0;
    // A click may delete or change the buttons after it, so each is looked at again just before its turn.
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* button : root->findChildren<QPushButton*>())
        buttons.append(button);
    int clicked = 0;
    for (const QPointer<QPushButton>& button : qAsConst(buttons)) {
        if (button && button->isVisible() && button->text() == text) {
            button->click();
            ++clicked;
        }
    }
    return clicked;
}

bool spikeGrabPrimaryScreen(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG");
}

void spikeGrabScreenAfter(int delayMs, const QString& path)
{
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [path] {
        logInfo(LogCategory::SpikeGrab,
                (spikeGrabPrimaryScreen(path) ? QStringLiteral("grabbed %1") : QStringLiteral("grab SAVE FAILED %1"))
                    .arg(path));
    });
}

void spikeGrabBurstFrames(const QString& prefix, const QVector<int>& delaysMs)
{
    for (int k = 0; k < delaysMs.size(); ++k) {
        const QString path = SelfTest::outputPath(QStringLiteral("playburst_%1_t%2.png").arg(prefix).arg(k));
        QTimer::singleShot(delaysMs.at(k), QCoreApplication::instance(), [path] {
            const bool saved = spikeGrabPrimaryScreen(path);
            logInfo(LogCategory::SpikePlay,
                    saved ? QStringLiteral("wrote ") + path : QStringLiteral("burst SAVE FAILED"));
        });
    }
}

int spikeCountActiveTimers(const QObject* root)
{
    if (!root)
        return 0;
    int active = 0;
    for (const QTimer* timer : root->findChildren<QTimer*>()) {
        if (timer->isActive())
            ++active;
    }
    return active;
}

void spikeRunWhenReady(QWidget* root, const std::function<void(int)>& step, int index)
{
    if (QPushButton* back = spikeFirstButtonByText(root, QString::fromUtf8(Texts::BackButton)))
        back->click();
    QTimer::singleShot(NextStepMs, [step, index] { step(index + 1); });
}

void spikePollUntil(QObject* parent, const std::function<bool()>& condition, int deadlineMs,
                    const std::function<void(bool)>& done)
{
    auto* timer = new QTimer(parent);
    timer->setInterval(PollIntervalMs);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, condition, deadlineMs, done] {
        const bool held = condition();
        if (!held && clock.elapsed() <= deadlineMs)
            return;
        timer->stop();
        timer->deleteLater();
        done(held);
    });
    timer->start();
}
