#include "effects/DeleteShredFx.h"

#include "core/EnvironmentOverrides.h"
#include "core/FileIo.h"
#include "core/Logger.h"
#include "core/VisibleRect.h"
#include "effects/EffectGeometry.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace Desktop {

namespace {
constexpr int StepMs = 16;
constexpr int Pieces = 26;
constexpr int RingMs = 210;
constexpr int CountFadeMs = 260;
constexpr double IconWidth = 96.0;
const QColor NoTint(210, 204, 190);
const QColor Paper[] = {{252, 250, 244}, {238, 233, 222}, {224, 218, 204}, {246, 242, 232}};
const QColor BallPaper(250, 248, 242);
// The sizes tried in place of the jumbo, extra-large and large icon lists, largest first.
const int IconSizes[] = {256, 128, 48};
constexpr int WideEnough = 64;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QColor blendColor(const QColor& a, const QColor& b, double t)
{
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

QColor shadeColor(const QColor& base, double factor, int add)
{
    const auto channel = [factor, add](int c) { return std::clamp(int(c * factor) + add, 0, 255); };
    return QColor(channel(base.red()), channel(base.green()), channel(base.blue()));
}

// A fixed hash of mesh indices: -0.5 to 0.5.
double meshNoise(quint32 x)
{
    return ((x >> 3) & 1023) / 1023.0 - 0.5;
}

quint32 meshHash(int i, int j)
{
    return (quint32(i) * 73856093u) ^ (quint32(j) * 19349663u);
}

QPen thinPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Where the desktop names no icon theme (or no folders of themes), the one installed with the
// program and the standard folders of the data directories.
void ensureIconTheme()
{
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList standard =
            QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString& folder : standard) {
            if (!paths.contains(folder))
                paths << folder;
        }
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(done)
}
} // namespace

DeleteShredFx::DeleteShredFx(const QPoint& at, const QPixmap& icon, int count)
    : EffectWindow(nullptr, Frame{}), m_icon(icon), m_count(std::max(count, 1)), m_tint(averageColor(icon))
{
    setObjectName(QStringLiteral("deleteShredFx"));
    const QRect square(at - QPoint(Side / 2, Side / 2), QSize(Side, Side));
    setGeometry(EffectGeometry::keptInArea(square, EffectGeometry::availableAreaAt(at)));
    buildBall();
}

double DeleteShredFx::unit()
{
    return draw(10000) / 10000.0;
}

void DeleteShredFx::spawn(const QPoint& at, const QString& path, int count)
{
    spawnWithIcon(at, iconForPath(path), count);
}

void DeleteShredFx::spawnWithIcon(const QPoint& at, const QPixmap& icon, int count)
{
    const QString dump = Env::text(Env::DeleteFxDump);
    if (!dump.isEmpty() && !icon.isNull()) {
        const QImage picture = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        int partial = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = qAlpha(row[x]);
                opaque += alpha > 200;
                partial += alpha > 8 && alpha <= 200;
            }
        }
        const QByteArray format = QFileInfo(dump).suffix().toLatin1();
        Core::FileIo::writeImage(dump, picture, format.isEmpty() ? nullptr : format.constData(),
                                 Core::FileIo::kNotReadBack);
        logInfo(LogCategory::DeleteFx, QStringLiteral("icon dump %1 %2x%3 opaque=%4 partial=%5")
                                           .arg(dump).arg(icon.width()).arg(icon.height()).arg(opaque).arg(partial));
    }
    const DeleteShredFx* fx = showEffect(new DeleteShredFx(at, icon, count));
    logInfo(LogCategory::DeleteFx, QStringLiteral("shred %1 icon=%2 count=%3")
                                       .arg(fx->placement()).arg(icon.isNull() ? 0 : icon.width()).arg(count));
}

QImage DeleteShredFx::renderOffscreen(const QPoint& at, const QString& path, int count, int ms)
{
    DeleteShredFx fx(at, iconForPath(path), count);
    while (fx.m_elapsed < ms)
        fx.advance();
    QImage frame(fx.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    fx.paintEffect(painter);
    return frame;
}

QPixmap DeleteShredFx::iconForPath(const QString& path)
{
    // The file is gone: its icon comes from its name alone.
    const QString name = QFileInfo(path).fileName();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    ensureIconTheme();
    const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    QPixmap best;
    if (!themed.isNull()) {
        for (const int size : IconSizes) {
            // Many themes draw a small picture in a large transparent square: the trimmed width tells.
            const QPixmap candidate = trimToOpaque(themed.pixmap(size, size));
            if (!candidate.isNull() && (best.isNull() || candidate.width() > best.width()))
                best = candidate;
            if (!best.isNull() && best.width() >= WideEnough)
                break;
        }
    }
    if (best.isNull())
        best = trimToOpaque(QFileIconProvider().icon(QFileIconProvider::File).pixmap(IconSizes[2], IconSizes[2]));
    return best;
}

QPixmap DeleteShredFx::trimToOpaque(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return {};
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect box = Core::visibleRect(image, image.rect(), 8);
    if (box.isEmpty())
        return {};
    return QPixmap::fromImage(image.copy(box));
}

QColor DeleteShredFx::averageColor(const QPixmap& icon)
{
    if (icon.isNull())
        return NoTint;
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    const int stepX = std::max(image.width() / 48, 1);
    const int stepY = std::max(image.height() / 48, 1);
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = 0; y < image.height(); y += stepY) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += stepX) {
            if (qAlpha(row[x]) < 64)
                continue;
            red += qRed(row[x]);
            green += qGreen(row[x]);
            blue += qBlue(row[x]);
            ++n;
        }
    }
    return n == 0 ? NoTint : QColor(int(red / n), int(green / n), int(blue / n));
}

void DeleteShredFx::buildBall()
{
    m_outline.clear();
    for (int i = 0; i < 16; ++i) {
        const double angle = i * 2 * M_PI / 16 + (unit() * 0.18 - 0.09);
        const double radius = 0.86 + unit() * 0.14;
        m_outline << QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    m_facets.clear();
    for (int f = 0; f < 15; ++f) {
        const double a1 = unit() * 2 * M_PI;
        const double a2 = a1 + 0.5 + unit() * 1.2;
        const double r1 = 0.8 + unit() * 0.2;
        const double r2 = 0.8 + unit() * 0.2;
        const QPointF p1 = r1 * QPointF(std::cos(a1), std::sin(a1));
        const QPointF p2 = r2 * QPointF(std::cos(a2), std::sin(a2));
        const double a3 = (a1 + a2) / 2 + (unit() - 0.5);
        const double r3 = 0.1 + unit() * 0.45;
        const QPointF p3 = r3 * QPointF(std::cos(a3), std::sin(a3));
        // Lit from the upper left: 0.62 to 1.14.
        const QPointF c = (p1 + p2 + p3) / 3;
        const double length = std::hypot(c.x(), c.y());
        const double shade = length < 0.000001 ? 0.8 : (c.x() * -0.62 - c.y() * 0.78) / length * 0.26 + 0.88;
        QColor colour = shadeColor(BallPaper, shade, int(unit() * 12 - 6));
        // Darker facets are more opaque.
        colour.setAlpha(int(std::clamp(unit() * 16 - 8 + std::clamp(1.14 - shade, 0.0, 1.0) * 300 + 30, 0.0, 195.0)));
        m_facets.append({QPolygonF({p1, p2, p3}), colour});
    }
}

void DeleteShredFx::shown()
{
    m_elapsed = 0;
    m_burstAt = -1;
    m_pieces.clear();
    startStepping(StepMs);
}

void DeleteShredFx::step()
{
    advance();
    if (m_burstAt != -1 && !anyPieceAlive() && m_elapsed > m_burstAt + 60)
        finish();
    else
        pictureChanged();
}

bool DeleteShredFx::anyPieceAlive() const
{
    return std::any_of(m_pieces.begin(), m_pieces.end(), [](const ShredPiece& p) { return !p.dead; });
}

void DeleteShredFx::advance()
{
    m_elapsed += StepMs;
    if (m_burstAt == -1 && m_elapsed >= BurstMs) {
        m_burstAt = m_elapsed;
        burst();
    }
    for (ShredPiece& p : m_pieces) {
        if (p.dead)
            continue;
        p.life -= StepMs;
        if (p.life <= 0) {
            p.dead = true;
            continue;
        }
        p.vel.ry() += 0.16;
        p.vel *= 0.988;
        p.pos += p.vel;
        p.rot += p.spin;
    }
}

void DeleteShredFx::burst()
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double slice = 2 * M_PI / Pieces;
    for (int i = 0; i < Pieces; ++i) {
        ShredPiece p;
        const double angle = i * slice + (draw(1000) / 1000.0 - 0.5) * slice * 0.9;
        const double distance = std::sqrt(unit()) * 46 * 0.8;
        p.pos = centre + distance * QPointF(std::cos(angle), std::sin(angle));
        // Every third scrap drops out slowly; the others fly.
        const double speed = i % 3 != 0 ? 1.6 + unit() * 3.8 : 0.35 + unit() * 1.15;
        const double direction = angle + unit() * 0.56 - 0.28;
        p.vel = QPointF(std::cos(direction) * speed, std::sin(direction) * speed - 1.4);
        p.rot = draw(3600) / 10.0;
        p.spin = draw(1600) / 100.0 - 8;
        const double w = std::pow(unit(), 1.6) * 13 + 5.5;
        const double h = (0.4 + unit() * 0.3) * w;
        p.corners[0] = QPointF(-w / 2, -h / 2);
        p.corners[1] = QPointF(w / 2, -h / 2);
        p.corners[2] = QPointF(w / 2, h / 2);
        p.corners[3] = QPointF(-w / 2, h / 2);
        for (QPointF& corner : p.corners) {
            corner.ry() += unit() * 2 - 1;
            corner.rx() += unit() * 2.6 - 1.3;
        }
        p.colour = i % 4 == 0 ? blendColor(Paper[0], m_tint, 0.45) : Paper[i % 4];
        p.life = p.fullLife = 480 + draw(420);
        m_pieces.append(p);
    }
}

void DeleteShredFx::paintEffect(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0);
    if (m_burstAt == -1)
        drawCrumple(painter, centre);
    else
        drawPieces(painter, centre);
    drawCount(painter, centre);
}

void DeleteShredFx::drawCrumple(QPainter& painter, const QPointF& centre) const
{
    const double p = std::clamp(m_elapsed / 420.0, 0.0, 1.0);
    const double q = m_elapsed > 420 ? std::clamp((m_elapsed - 420) / 90.0, 0.0, 1.0) : 0.0;
    const double size = (14 + 32 * p) * (1 + 0.1 * q);
    if (p > 0.16) {
        const double r = std::clamp((p - 0.16) / 0.84, 0.0, 1.0);
        drawBall(painter, centre, (0.72 + 0.28 * r) * size, 1 + 0.2 * q, 1 - 0.34 * q, std::min(3 * r, 1.0));
    }
    if (m_icon.isNull())
        return;
    const double w = (1 - 0.3 * p) * IconWidth;
    const double h = m_icon.height() * w / std::max(m_icon.width(), 1);
    painter.setOpacity(p <= 0.45 ? 1.0 : std::clamp((0.72 - p) / 0.27, 0.0, 1.0));
    // A fixed, slightly irregular 5 x 5 mesh cuts the icon; its cells slide in, shrink and twist,
    // the outer ones more.
    QPointF mesh[5][5];
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const quint32 hash = meshHash(i, j);
            const double ex = i == 0 || i == 4 ? 0.04 : 0.13;
            const double ey = j == 0 || j == 4 ? 0.04 : 0.13;
            mesh[i][j] = QPointF(i * w / 4 - w / 2 + meshNoise(hash ^ 83492791u) * w * ex,
                                 j * h / 4 - h / 2 + meshNoise(hash ^ 166985582u) * h * ey);
        }
    }
    for (int ci = 0; ci < 4; ++ci) {
        for (int cj = 0; cj < 4; ++cj) {
            const QPolygonF cell({mesh[ci][cj], mesh[ci + 1][cj], mesh[ci + 1][cj + 1], mesh[ci][cj + 1]});
            const QPointF c = cell.boundingRect().center();
            const double d = std::clamp((std::abs(c.y()) / (h / 2) + std::abs(c.x()) / (w / 2)) / 2, 0.0, 1.0);
            const double shrink = 1 - (0.35 + 0.3 * d) * p;
            const double angle = meshNoise(meshHash(ci, cj) ^ 250478373u) * (26 + 30 * d) * p;
            painter.save();
            // Antialiased clips would leave the seams of the cells showing through the whole icon.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.translate(centre + c * shrink);
            painter.rotate(angle);
            painter.scale(shrink, shrink);
            QPainterPath clip;
            clip.addPolygon(cell.translated(-c));
            clip.closeSubpath();
            painter.setClipPath(clip);
            painter.drawPixmap(QRectF(-w / 2 - c.x(), -h / 2 - c.y(), w, h), m_icon, QRectF(m_icon.rect()));
            painter.restore();
        }
    }
    painter.setOpacity(1.0);
}

void DeleteShredFx::drawBall(QPainter& painter, const QPointF& centre, double radius, double sx, double sy,
                             double alpha) const
{
    if (radius <= 0 || alpha <= 0)
        return;
    const double rx = radius * sx;
    const double ry = radius * sy;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(alpha * 34)));
    painter.drawEllipse(centre + QPointF(0, 0.96 * ry), 0.94 * rx, 0.22 * ry);

    painter.save();
    painter.translate(centre);
    painter.scale(rx, ry);
    QPainterPath ball;
    ball.addPolygon(m_outline);
    ball.closeSubpath();
    const int a = int(alpha * 255);
    QRadialGradient body(QPointF(-0.32, -0.38), 1.45);
    body.setColorAt(0, QColor(253, 252, 248, a));
    body.setColorAt(0.55, QColor(240, 236, 226, a));
    body.setColorAt(1, QColor(202, 195, 180, a));
    painter.fillPath(ball, body);

    painter.save();
    painter.setClipPath(ball);
    painter.setPen(Qt::NoPen);
    for (const Facet& facet : m_facets) {
        painter.setBrush(withAlpha(facet.colour, int(facet.colour.alpha() * alpha)));
        painter.drawPolygon(facet.triangle, Qt::OddEvenFill);
    }
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(thinPen(QColor(146, 138, 121, int(alpha * 62)), 0.009));
    for (const Facet& facet : m_facets) {
        painter.drawLine(facet.triangle.at(2), facet.triangle.at(1));
        painter.drawLine(facet.triangle.at(0), facet.triangle.at(2));
    }
    painter.setPen(thinPen(QColor(140, 132, 116, int(alpha * 120)), 0.01));
    painter.drawPath(ball);
    painter.restore();
}

void DeleteShredFx::drawPieces(QPainter& painter, const QPointF& centre) const
{
    const int sinceBurst = m_elapsed - m_burstAt;
    if (sinceBurst < RingMs) {
        const double t = double(sinceBurst) / RingMs;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(thinPen(QColor(150, 142, 126, int(80 * (1 - t) * (1 - t))), 1.6));
        painter.drawEllipse(centre, 24 + 40 * t, 19 + 30 * t);
    }
    for (const ShredPiece& p : m_pieces) {
        if (p.dead)
            continue;
        const double fading = 0.45 * p.fullLife;
        const double opacity = p.life < fading ? p.life / fading : 1.0;
        painter.save();
        painter.setOpacity(opacity);
        painter.translate(p.pos + QPointF(1.2, 1.5));
        painter.rotate(p.rot);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 58));
        painter.drawPolygon(p.corners, 4, Qt::OddEvenFill);
        painter.restore();

        painter.save();
        painter.setOpacity(opacity);
        painter.translate(p.pos);
        painter.rotate(p.rot);
        QLinearGradient paper(QPointF(0, -5), QPointF(0, 6));
        paper.setColorAt(0, p.colour.lighter(106));
        paper.setColorAt(1, p.colour.darker(106));
        painter.setBrush(paper);
        painter.setPen(thinPen(QColor(150, 143, 127, 110), 0.9));
        painter.drawPolygon(p.corners, 4, Qt::OddEvenFill);
        painter.restore();
    }
}

void DeleteShredFx::drawCount(QPainter& painter, const QPointF& centre) const
{
    if (m_count <= 1)
        return;
    double fade = 1.0;
    if (m_burstAt != -1) {
        const int sinceBurst = m_elapsed - m_burstAt;
        if (sinceBurst > CountFadeMs)
            return;
        fade = 1 - double(sinceBurst) / CountFadeMs;
    }
    QFont bold = font();
    bold.setWeight(75);
    bold.setPixelSize(15);
    QPainterPath text;
    text.addText(centre + QPointF(34, 24), bold, QString(QChar(0x00D7)) + QString::number(m_count));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, int(fade * 210)), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(text);
    painter.setPen(Qt::NoPen);
    painter.fillPath(text, QColor(62, 62, 62, int(fade * 240)));
}

} // namespace Desktop
