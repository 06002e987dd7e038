#include "tools/DiaryBackground.h"

#include "tools/ToolsTexts.h"

#include <QLinearGradient>
#include <QPainter>

const QList<DiaryBackground>& diaryBackgrounds()
{
    static const QList<DiaryBackground> papers{
        {QStringLiteral("bg_classic"), QString::fromUtf8(Texts::DiaryPaperClassic), 0, QColor(251, 246, 239),
         QColor(251, 246, 239), QColor(217, 207, 192), QColor(236, 201, 160), false, false},
        {QStringLiteral("bg_azure"), QString::fromUtf8(Texts::DiaryPaperAzure), 0, QColor(237, 243, 252),
         QColor(224, 236, 250), QColor(179, 199, 226), QColor(148, 176, 211), false, false},
        {QStringLiteral("bg_kraft"), QString::fromUtf8(Texts::DiaryPaperKraft), 0, QColor(245, 231, 207),
         QColor(237, 218, 186), QColor(203, 176, 133), QColor(175, 150, 111), false, false},
        {QStringLiteral("bg_blush"), QString::fromUtf8(Texts::DiaryPaperBlush), 0, QColor(253, 238, 240),
         QColor(249, 221, 226), QColor(224, 175, 184), QColor(211, 148, 159), true, false},
        {QStringLiteral("bg_grid"), QString::fromUtf8(Texts::DiaryPaperGrid), 0, QColor(250, 251, 247),
         QColor(240, 243, 238), QColor(192, 203, 191), QColor(157, 173, 158), true, false},
        {QStringLiteral("bg_twilight"), QString::fromUtf8(Texts::DiaryPaperTwilight), 0, QColor(231, 234, 243),
         QColor(212, 220, 234), QColor(173, 187, 212), QColor(146, 164, 195), false, true},
    };
    return papers;
}

const DiaryBackground& findDiaryBackground(const QString& id)
{
    const QList<DiaryBackground>& papers = diaryBackgrounds();
    for (const DiaryBackground& paper : papers) {
        if (paper.id == id)
            return paper;
    }
    return papers.first();
}

QPixmap makeDiarySkinSwatch(const DiaryBackground& paper, int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, paper.topColor);
    gradient.setColorAt(1, paper.bottomColor);
    p.fillRect(pixmap.rect(), gradient);
    const QPen linePen(paper.lineColor, 1);
    p.setPen(linePen);
    if (paper.stars) {
        p.setPen(Qt::NoPen);
        QColor dot = paper.accentColor;
        dot.setAlpha(140);
        p.setBrush(dot);
        p.drawEllipse(QPointF(8, 6), 1.0, 1.0);
        p.drawEllipse(QPointF(26, 12), 1.0, 1.0);
        p.drawEllipse(QPointF(14, 24), 1.2, 1.2);
        p.drawEllipse(QPointF(33, 5), 0.8, 0.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(linePen);
    }
    if (paper.grid) {
        if (width > 6) {
            for (int x = 6; x < width; x += 6)
                p.drawLine(x, 0, x, height);
        }
        if (height >= 7) {
            for (int y = 6; y < height; y += 6)
                p.drawLine(0, y, width, y);
        }
        return pixmap;
    }
    if (height > 8) {
        for (int y = 8; y < height; y += 6)
            p.drawLine(3, y, width - 3, y);
    }
    p.setPen(QPen(paper.accentColor, 2));
    p.drawLine(3, 1, 3, height - 2);
    return pixmap;
}
