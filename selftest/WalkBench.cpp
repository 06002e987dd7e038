#include "selftest/WalkBench.h"

#include "core/Logger.h"
#include "pets/CharacterWidget.h"
#include "pets/CompanionHub.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace {
constexpr int LegPx = 400;
// How often a pet that has arrived is sent off again; the legs themselves take seconds.
constexpr int NextLegCheckMs = 500;
} // namespace

void benchWalkBackAndForth(MainWindow*)
{
    for (Desktop::CharacterWidget* w : Desktop::CompanionHub::instance()->petWidgets()) {
        if (w->kind() != Desktop::PetWindowKind::Desktop || !w->isVisible())
            continue;
        const QPoint home = w->pos() + QPoint(w->width() / 2, w->height() / 2);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const int side = home.x() - LegPx >= area.left() + w->width() / 2 ? -LegPx : LegPx;
        const QPoint ends[2] = {home, home + QPoint(side, 0)};
        auto* timer = new QTimer(w);
        auto leg = std::make_shared<int>(1);
        QPointer<Desktop::CharacterWidget> pet(w);
        QObject::connect(timer, &QTimer::timeout, w, [pet, ends, leg] {
            if (pet->motion().isRunning())
                return;
            if (pet->motion().walkTo(ends[*leg]))
                *leg = 1 - *leg;
        });
        timer->start(NextLegCheckMs);
    }
    logInfo(LogCategory::SelfTest, QStringLiteral("walk bench: pets walking back and forth"));
}
