#include "effects/PlantReel.h"

#include "animation/CharacterFiles.h"
#include "animation/PetConfig.h"
#include "animation/SpriteSheetLoader.h"
#include "core/Logger.h"
#include "core/OutsideInput.h"
#include "effects/EffectsTexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace Desktop {

namespace {
constexpr int BarArea = 74;
constexpr int Checker = 12;
// A frame whose share of semi-transparent pixels lies this far above the median looks smeared.
constexpr float SuspectMargin = 0.08f;

void log(const QString& message)
{
    logInfo(LogCategory::PlantReel, message);
}
} // namespace

PlantReel::PlantReel(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_timer, &QTimer::timeout, this, &PlantReel::advance);
}

PlantReel* PlantReel::open(const QString& id, int intervalMs, QWidget* parent, const QString& action)
{
    auto* reel = new PlantReel(parent);
    reel->m_action = action.trimmed();
    if (!reel->load(id)) {
        delete reel;
        return nullptr;
    }
    reel->m_interval = std::clamp(intervalMs, 200, 10000);
    reel->setZoom(std::clamp(300.0 / std::max(reel->m_frameWidth, reel->m_frameHeight), 1.0, 5.0));
    reel->setWindowTitle(reel->m_action.isEmpty()
                             ? QString::fromUtf8(Texts::PlantReelTitle).arg(reel->m_name)
                             : QString::fromUtf8(Texts::PlantReelActionTitle).arg(reel->m_name, reel->m_action));
    reel->m_timer->start(reel->m_interval);
    reel->logFrame();
    return reel;
}

bool PlantReel::load(const QString& id)
{
    m_id = id;
    const std::unique_ptr<PetConfig> config(PetConfig::load(id, nullptr));
    if (!config) {
        log(QStringLiteral("no config for '%1'").arg(id));
        return false;
    }

    SpriteActionSpec record;
    int row = 0;
    int count = 0;
    if (!m_action.isEmpty()) {
        const auto found = config->sprites().constFind(config->actionByName(m_action));
        if (found == config->sprites().constEnd()) {
            log(QStringLiteral("'%1' has no action '%2'").arg(id, m_action));
            return false;
        }
        record = found.value();
        row = std::max(record.row, 0);
        count = record.count;
        if (count <= 0) {
            log(QStringLiteral("'%1@%2' has no sheet row (count=0)").arg(id, m_action));
            return false;
        }
    } else {
        const GrowthSpec& growth = config->growth();
        if (growth.frames <= 0 || growth.hoursPerFrame <= 0) {
            log(QStringLiteral("'%1' has no growth axis (frames=%2 hours=%3)")
                    .arg(id).arg(growth.frames).arg(growth.hoursPerFrame));
            return false;
        }
        record = config->sprites().value(PetAction(0));
        row = record.row >= 0 ? record.row : growth.row;
        count = growth.frames;
    }

    const QString sheet = record.sheet.isEmpty() ? config->spriteSheet() : record.sheet;
    const int frameWidth = record.frameWidth > 0 ? record.frameWidth : config->frameWidth();
    const int frameHeight = record.frameHeight > 0 ? record.frameHeight : config->frameHeight();
    if (sheet.isEmpty() || frameWidth <= 0 || frameHeight <= 0) {
        log(QStringLiteral("'%1' has no sheet (sheet='%2' fw=%3 fh=%4)").arg(id, sheet).arg(frameWidth).arg(frameHeight));
        return false;
    }
    // Sheets lie in the character's sprite folder; from packages, only inside the character's folder.
    const QString file = CharacterFiles::resolve(config->baseDir(), SpriteSheetLoader::searchRoots(*config), sheet,
                                                 LogCategory::PlantReel);
    if (file.isEmpty()) {
        log(QStringLiteral("sheet not found for '%1': %2").arg(id, sheet));
        return false;
    }
    const QImage picture = Core::OutsideInput::loadPicture(file);
    if (picture.isNull()) {
        log(QStringLiteral("cannot decode sheet: %1").arg(file));
        return false;
    }

    // A long row goes on in the rows below it.
    const int columns = std::max(picture.width() / frameWidth, 1);
    for (int i = 0; i < count; ++i) {
        const QRect cell((i % columns) * frameWidth, (row + i / columns) * frameHeight, frameWidth, frameHeight);
        if (!picture.rect().contains(cell))
            break;
        const QImage frame = picture.copy(cell).convertToFormat(QImage::Format_ARGB32);
        m_ratios.append(partialAlphaRatio(frame));
        m_frames.append(QPixmap::fromImage(frame));
    }
    if (m_frames.isEmpty()) {
        log(QStringLiteral("no frames sliced for '%1'").arg(id));
        return false;
    }

    QVector<float> measured;
    for (const float ratio : qAsConst(m_ratios)) {
        if (ratio >= 0)
            measured.append(ratio);
    }
    std::sort(measured.begin(), measured.end());
    const float median = measured.isEmpty() ? 0.0f : measured.at(measured.size() / 2);
    QStringList flagged;
    for (int i = 0; i < m_ratios.size(); ++i) {
        const bool suspect = m_ratios.at(i) >= 0 && m_ratios.at(i) > median + SuspectMargin;
        m_suspect.append(suspect);
        if (suspect)
            flagged << QString::number(i);
    }

    m_name = config->name().isEmpty() ? id : config->name();
    if (m_action.isEmpty()) {
        m_frameWidth = config->displayWidth() > 0 ? config->displayWidth() : frameWidth;
        m_frameHeight = config->displayHeight() > 0 ? config->displayHeight() : frameHeight;
        m_hoursPerFrame = config->growth().hoursPerFrame;
    } else {
        m_frameWidth = frameWidth;
        m_frameHeight = frameHeight;
        m_hoursPerFrame = 0;
    }
    log(QStringLiteral("id=%1 frames=%2 %3x%4 interval=%5ms median=%6")
            .arg(id)
            .arg(m_frames.size())
            .arg(frameWidth)
            .arg(frameHeight)
            .arg(m_interval)
            .arg(double(median), 0, 'f', 2));
    log(QStringLiteral("suspicious frames: %1").arg(flagged.isEmpty() ? QStringLiteral("none") : flagged.join(QLatin1Char(','))));
    return true;
}

float PlantReel::partialAlphaRatio(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 visible = 0;
    qint64 partial = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            if (alpha <= 50)
                continue;
            ++visible;
            partial += alpha < 230;
        }
    }
    return visible == 0 ? -1.0f : float(double(partial) / double(visible));
}

int PlantReel::day() const
{
    return m_current * m_hoursPerFrame / 24;
}

void PlantReel::logFrame() const
{
    QString line = QStringLiteral("frame %1/%2").arg(m_current + 1).arg(m_frames.size());
    if (m_hoursPerFrame > 0)
        line += QStringLiteral(" day=%1").arg(day());
    if (m_suspect.value(m_current))
        line += QStringLiteral(" SUSPECT");
    log(line);
}

void PlantReel::advance()
{
    if (m_frames.isEmpty())
        return;
    m_current = (m_current + 1) % m_frames.size();
    update();
    logFrame();
}

void PlantReel::setFrame(int index)
{
    if (m_frames.isEmpty())
        return;
    m_current = std::clamp(index, 0, int(m_frames.size()) - 1);
    update();
}

QSize PlantReel::shownSize() const
{
    return {qRound(m_frameWidth * m_zoom), qRound(m_frameHeight * m_zoom)};
}

void PlantReel::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 1.0, 6.0);
    const QSize shown = shownSize();
    setFixedSize(std::max(shown.width() + 24, 200), std::max(shown.height(), 160) + BarArea);
    update();
}

void PlantReel::pause()
{
    m_timer->stop();
    m_playing = false;
}

QRect PlantReel::pictureArea() const
{
    return {0, 0, width(), height() - BarArea};
}

QRect PlantReel::progressBar() const
{
    return {12, height() - 34, width() - 24, 14};
}

void PlantReel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Space:
        m_playing = !m_playing;
        if (m_playing)
            m_timer->start(m_interval);
        else
            m_timer->stop();
        update();
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        setZoom(m_zoom + 0.5);
        return;
    case Qt::Key_Minus:
        setZoom(m_zoom - 0.5);
        return;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
        m_background = event->key() - Qt::Key_1;
        update();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        setFrame(event->key() == Qt::Key_Home ? 0 : int(m_frames.size()) - 1);
        logFrame();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        pause();
        setFrame(m_current + (event->key() == Qt::Key_Left ? -1 : 1));
        logFrame();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PlantReel::wheelEvent(QWheelEvent* event)
{
    pause();
    setFrame(m_current + (event->angleDelta().y() > 0 ? 1 : -1));
    update();
    logFrame();
}

void PlantReel::mousePressEvent(QMouseEvent* event)
{
    const QRect bar = progressBar();
    if (m_frames.isEmpty() || !bar.adjusted(-6, -6, 6, 6).contains(event->pos())) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFrame(int(double(m_frames.size()) * (event->pos().x() - bar.left()) / bar.width()));
    logFrame();
    update();
}

void PlantReel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const QRect area = pictureArea();
    if (m_background == 2) {
        for (int y = 0; y < area.height(); y += Checker) {
            for (int x = 0; x < area.width(); x += Checker) {
                const bool odd = (x / Checker + y / Checker) % 2 == 1;
                painter.fillRect(QRect(x, y, Checker, Checker).intersected(area),
                                 odd ? QColor(90, 90, 90) : QColor(130, 130, 130));
            }
        }
    } else {
        painter.fillRect(area, m_background == 1 ? QColor(Qt::white) : QColor(38, 38, 38));
    }
    if (!m_frames.isEmpty()) {
        const QSize shown = shownSize();
        const QPoint at(area.width() / 2 - shown.width() / 2, area.height() / 2 - shown.height() / 2);
        painter.drawPixmap(QRect(at, shown), m_frames.at(m_current));
    }

    const int barTop = h - BarArea;
    painter.fillRect(QRect(0, barTop, w, BarArea), QColor(24, 24, 24));
    QFont font = painter.font();
    font.setPointSizeF(10.5);
    painter.setFont(font);
    const QString seconds = QString::number(m_interval / 1000.0, 'f', 1);
    QString status = m_hoursPerFrame > 0
                         ? QString::fromUtf8(Texts::PlantReelGrowthStatus)
                               .arg(m_current + 1).arg(m_frames.size()).arg(day()).arg(seconds)
                         : QString::fromUtf8(Texts::PlantReelFrameStatus).arg(m_current + 1).arg(m_frames.size()).arg(seconds);
    if (!m_playing)
        status += QString::fromUtf8(Texts::PlantReelPaused);
    painter.setPen(QColor(235, 235, 235));
    painter.drawText(QRect(12, barTop + 6, w - 24, 20), Qt::AlignLeft | Qt::AlignVCenter, status);
    const int flagged = int(std::count(m_suspect.begin(), m_suspect.end(), true));
    painter.setPen(QColor(150, 150, 150));
    painter.drawText(QRect(12, barTop + 24, w - 24, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     flagged > 0 ? QString::fromUtf8(Texts::PlantReelSuspects).arg(flagged)
                                 : QString::fromUtf8(Texts::PlantReelNoSuspects));

    const QRect bar = progressBar();
    painter.fillRect(bar, QColor(60, 60, 60));
    const int n = m_frames.size();
    if (n > 0) {
        const double slot = double(bar.width()) / n;
        painter.fillRect(QRect(bar.left(), bar.top(), int((m_current + 1) * slot), bar.height()), QColor(90, 150, 220));
        for (int i = 0; i < n; ++i) {
            if (m_suspect.at(i))
                painter.fillRect(QRect(bar.left() + int(i * slot), bar.top(), std::max(int(slot), 2), bar.height()),
                                 QColor(220, 60, 60));
        }
        const int marker = bar.left() + int(m_current * slot);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(marker, bar.top() - 3, marker, bar.top() + bar.height() + 3);
    }
    font.setPointSizeF(8.5);
    painter.setFont(font);
    painter.setPen(QColor(120, 120, 120));
    painter.drawText(QRect(12, bar.top() + bar.height() + 2, w - 24, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(Texts::PlantReelHelp));
}

} // namespace Desktop
