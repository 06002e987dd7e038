#include "games/CatchGameWidget.h"

#include "content/ArtStore.h"
#include "core/Clock.h"
#include "core/OutsideInput.h"
#include "platform/DesktopPresence.h"
#include "platform/PetWindowFlags.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Ui {

namespace {
constexpr int StepMs = 16;
constexpr double MaxStepSeconds = 0.1;
constexpr int MaxInAir = 6;
constexpr double CatchReach = 38;
constexpr int IconSide = 28;
constexpr int FloorGap = 10;
const QColor Palette[] = {QColor(0xff, 0xe0, 0x66), QColor(0xff, 0x8c, 0x42), QColor(0x4f, 0xc3, 0xf7),
                          QColor(0xae, 0xd5, 0x81)};
} // namespace

CatchGameWidget::CatchGameWidget(QWidget* pet)
    : QWidget(pet, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_pet(pet)
{
    setObjectName(QStringLiteral("catchGame"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    m_stepTimer = new QTimer(this);
    m_stepTimer->setInterval(StepMs);
    connect(m_stepTimer, &QTimer::timeout, this, &CatchGameWidget::onStepTick);
    m_roundTimer = new QTimer(this);
    m_roundTimer->setSingleShot(true);
    connect(m_roundTimer, &QTimer::timeout, this, &CatchGameWidget::onRoundEnd);
}

void CatchGameWidget::setFoodIds(const QList<FoodItem>& foods)
{
    m_foods = foods;
}

bool CatchGameWidget::stepTimerActive() const
{
    return m_stepTimer->isActive();
}

bool CatchGameWidget::roundTimerActive() const
{
    return m_roundTimer->isActive();
}

void CatchGameWidget::startRound(int seconds)
{
    m_items.clear();
    m_catcherX = m_catcherY = -1;
    m_caught = 0;
    m_spawnIn = 0.5;
    // Read afresh each round, so art downloaded since the last one shows.
    m_icons.clear();
    placeOverPet();
    m_running = true;
    m_frameClockMs = Core::Clock::elapsedMs();
    // Qt's dash for a 1 px pen: 4 px drawn, 2 px left out.
    m_floorShape = QRegion();
    for (int x = 0; x < width(); x += 6)
        m_floorShape += QRect(x, height() - FloorGap, 4, 1);
    cutToShape();
    show();
    raise();
    m_stepTimer->start();
    m_roundTimer->start(seconds * 1000);
}

void CatchGameWidget::placeOverPet()
{
    if (!m_pet || m_pet->width() <= 0 || m_pet->height() <= 0)
        return;
    const int w = std::max(m_pet->width() * 6, 640);
    const int h = std::max(m_pet->height() * 4, 200);
    const QPoint petTopLeft = m_pet->mapToGlobal(QPoint(0, 0));
    int left = petTopLeft.x() + m_pet->width() / 2 - w / 2;
    int top = petTopLeft.y() - h;
    const QScreen* screen = QGuiApplication::screenAt(QPoint(left, top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        left = std::max(area.left(), std::min(left, area.right() + 1 - w));
        top = std::max(area.top(), std::min(top, area.bottom() + 1 - h));
    }
    setGeometry(left, top, w, h);
}

void CatchGameWidget::stopGame()
{
    m_running = false;
    m_stepTimer->stop();
    m_roundTimer->stop();
    m_items.clear();
    hide();
}

void CatchGameWidget::onRoundEnd()
{
    m_running = false;
    m_stepTimer->stop();
    m_items.clear();
    hide();
    emit gameFinished(m_caught);
}

void CatchGameWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_catcherX = event->pos().x();
    m_catcherY = event->pos().y();
    QWidget::mouseMoveEvent(event);
}

void CatchGameWidget::onStepTick()
{
    if (!m_running)
        return;
    const qint64 now = Core::Clock::elapsedMs();
    const double dt = std::min((now - m_frameClockMs) / 1000.0, MaxStepSeconds);
    m_frameClockMs = now;
    const QPoint pointer = mapFromGlobal(Platform::Presence::pointerPos());
    m_catcherX = pointer.x();
    m_catcherY = pointer.y();

    const double floor = height() - FloorGap;
    QList<FallingFood> inAir;
    inAir.reserve(m_items.size());
    for (FallingFood food : qAsConst(m_items)) {
        food.y += food.vy * dt;
        food.phase += 3 * dt;
        if (food.y < floor) {
            inAir.append(food);
            continue;
        }
        if (m_catcherX >= 0 && std::abs(m_catcherX - food.x) < CatchReach) {
            ++m_caught;
            emit foodCaught(food.id);
        }
    }
    m_items = inAir;

    m_spawnIn -= dt;
    if (m_spawnIn <= 0 && m_items.size() < MaxInAir) {
        spawnFood();
        m_spawnIn = 0.9 + QRandomGenerator::global()->bounded(500) / 1000.0;
    }
    cutToShape();
    update();
}

QRegion CatchGameWidget::paintedShape()
{
    QRegion shape;
    for (const FallingFood& food : qAsConst(m_items)) {
        const QPoint centre(int(std::lround(food.x + 8 * std::sin(food.phase))), int(std::lround(food.y)));
        const QPixmap icon = iconFor(food.id);
        if (icon.isNull()) {
            // The disc with its outline.
            const int reach = IconSide / 2 + 1;
            shape += QRegion(QRect(centre - QPoint(reach, reach), QSize(2 * reach, 2 * reach)), QRegion::Ellipse);
            continue;
        }
        const QPoint topLeft = centre - QPoint(icon.width() / 2, icon.height() / 2);
        const QBitmap opaque = icon.mask();
        shape += opaque.isNull() ? QRegion(QRect(topLeft, icon.size())) : QRegion(opaque).translated(topLeft);
    }
    return shape + m_floorShape;
}

void CatchGameWidget::cutToShape()
{
    if (!Platform::desktopComposites())
        Platform::setWindowShape(this, paintedShape());
}

void CatchGameWidget::spawnFood()
{
    QRandomGenerator* random = QRandomGenerator::global();
    FallingFood food;
    food.id = m_foods.isEmpty() ? QStringLiteral("food_%1").arg(m_items.size() % 4)
                                : m_foods.at(random->bounded(m_foods.size())).id;
    food.x = 15 + random->bounded(std::max(width() - 30, 30));
    food.y = -10;
    food.vy = 220 + random->bounded(100);
    m_items.append(food);
}

QPixmap CatchGameWidget::iconFor(const QString& id)
{
    const auto cached = m_icons.constFind(id);
    if (cached != m_icons.constEnd())
        return *cached;
    QPixmap icon;
    const FoodItem* food = FoodCatalog::find(id);
    if (food && !food->icon.isEmpty()) {
        const QImage picture = Core::OutsideInput::loadPicture(Core::ArtStore::instance()->resolvePath(food->icon));
        if (!picture.isNull())
            icon = QPixmap::fromImage(
                picture.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_icons.insert(id, icon);
    return icon;
}

void CatchGameWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    int paletteIndex = 0;
    for (const FallingFood& food : qAsConst(m_items)) {
        const double x = food.x + 8 * std::sin(food.phase);
        const QRectF square(x - IconSide / 2.0, food.y - IconSide / 2.0, IconSide, IconSide);
        const QPixmap icon = iconFor(food.id);
        if (!icon.isNull()) {
            const QSizeF size = icon.size();
            painter.drawPixmap(QRectF(square.center() - QPointF(size.width() / 2, size.height() / 2), size), icon,
                               QRectF(icon.rect()));
            continue;
        }
        const FoodItem* known = FoodCatalog::find(food.id);
        const QColor fill = known ? FoodCatalog::priceTypeColor(known->type) : Palette[paletteIndex++ % 4];
        painter.setPen(QColor(0, 0, 0, 60));
        painter.setBrush(fill);
        painter.drawEllipse(square.center(), IconSide / 2.0, IconSide / 2.0);
        painter.setPen(Qt::white);
        const QString letter = known ? known->name.left(1) : QStringLiteral("?");
        painter.drawText(square, Qt::AlignCenter, letter);
    }
    const int floor = height() - FloorGap;
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DashLine));
    painter.drawLine(0, floor, width(), floor);
}

} // namespace Ui
