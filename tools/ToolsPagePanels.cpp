// The three panels of the small-tools page: the stopwatch with laps, the tally counter with its
// history, and the launcher of the screen ruler.
#include "tools/ToolsPage.h"

#include "command/RulerOverlay.h"
#include "core/Clock.h"
#include "core/EnvironmentOverrides.h"
#include "tools/ToolsTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using Texts::text;

constexpr int LapListMaxHeight = 144;
constexpr int LapRowHeight = 24;

QLabel* styledLabel(const QString& shown, const char* style, QWidget* parent)
{
    auto* label = new QLabel(shown, parent);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

QPushButton* styledButton(const char* label, const QSize& size, const char* style, QWidget* parent)
{
    auto* button = new QPushButton(text(label), parent);
    button->setFixedSize(size);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

// A frameless scroll area around a column of rows; the column is returned.
QWidget* addRowList(QVBoxLayout* layout, QWidget* parent, int maxHeight)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* rows = new QWidget(area);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    area->setWidget(rows);
    if (maxHeight > 0) {
        area->setMinimumHeight(0);
        area->setMaximumHeight(maxHeight);
    }
    layout->addWidget(area, 1);
    return rows;
}

// A row of the list: the left labels, a stretch, the right label.
void appendRow(QWidget* rows, const QList<QLabel*>& left, QLabel* right, int fixedHeight)
{
    auto* row = new QWidget(rows);
    if (fixedHeight > 0)
        row->setFixedHeight(fixedHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 2, 4, 2);
    for (QLabel* label : left) {
        label->setParent(row);
        line->addWidget(label);
    }
    line->addStretch();
    right->setParent(row);
    line->addWidget(right);
    rows->layout()->addWidget(row);
}

void clearRows(QWidget* rows)
{
    if (!rows)
        return;
    while (QLayoutItem* item = rows->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QHBoxLayout* centredRow(QVBoxLayout* layout, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addStretch();
    layout->addLayout(row);
    return row;
}

QLabel* displayLabel(const QString& shown, int enlargeBy, const char* colour, QWidget* parent)
{
    auto* label = new QLabel(shown, parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + enlargeBy);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(QLatin1String(colour)));
    return label;
}
} // namespace

QString ToolsPage::formatHms(int seconds)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg((seconds % 3600) / 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

QWidget* ToolsPage::buildStopwatchPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 8, 20, 16);
    layout->setSpacing(8);

    auto* box = new QFrame(page);
    box->setObjectName(QStringLiteral("stopwatchBox"));
    box->setFixedSize(200, 110);
    box->setStyleSheet(
        QStringLiteral("#stopwatchBox { background: #f0f8ff; border: 2px solid #99ccff; border-radius: 12px; }"));
    auto* inBox = new QVBoxLayout(box);
    m_stopwatchTime = displayLabel(formatHms(0), 16, "#409eff", box);
    m_lapInfo = new QLabel(box);
    m_lapInfo->setAlignment(Qt::AlignCenter);
    m_lapInfo->setFixedHeight(18);
    m_lapInfo->setStyleSheet(
        QStringLiteral("color: #ff8c42; font-size: 13px; font-weight: bold; background: transparent; border: none;"));
    inBox->addWidget(m_stopwatchTime);
    inBox->addWidget(m_lapInfo);
    layout->addWidget(box, 0, Qt::AlignHCenter);

    QHBoxLayout* buttons = centredRow(layout, 8);
    m_lapButton = styledButton(
        Texts::StopwatchLapButton, QSize(50, 34),
        "QPushButton { color: #409eff; background: #fff; border: 1px solid #409eff; border-radius: 17px;"
        " font-weight: bold; font-size: 11px; }"
        "QPushButton:disabled { color: #ccc; background: #f5f5f5; border-color: #ddd; }",
        page);
    m_lapButton->setEnabled(false);
    m_stopwatchStart = styledButton(
        Texts::StopwatchStart, QSize(80, 34),
        "QPushButton { color: #fff; background: #409eff; border: none; border-radius: 17px; font-weight: bold;"
        " font-size: 13px; }"
        "QPushButton:hover { background: #66b1ff; }",
        page);
    QPushButton* reset = styledButton(Texts::StopwatchReset, QSize(60, 34),
                                      "QPushButton { color: #666; background: #fff; border: 1px solid #ddd;"
                                      " border-radius: 17px; }"
                                      "QPushButton:hover { color: #409eff; border-color: #409eff; }",
                                      page);
    buttons->addWidget(m_lapButton);
    buttons->addWidget(m_stopwatchStart);
    buttons->addWidget(reset);
    buttons->addStretch();
    connect(m_stopwatchStart, &QPushButton::clicked, this, &ToolsPage::toggleStopwatch);
    connect(reset, &QPushButton::clicked, this, &ToolsPage::resetStopwatch);
    connect(m_lapButton, &QPushButton::clicked, this, &ToolsPage::addLap);

    m_lapRows = addRowList(layout, page, LapListMaxHeight);
    layout->addStretch();

    // Self-test hook: laps taken while the panel is built, all at 0 s.
    if (Env::isSet(Env::ToolLapSpike)) {
        m_lapButton->setEnabled(true);
        for (int n = Env::integer(Env::ToolLapSpike); n > 0; --n)
            m_lapButton->click();
    }
    return page;
}

void ToolsPage::toggleStopwatch()
{
    if (!m_stopwatchTimer->isActive()) {
        m_stopwatchTimer->start();
        m_stopwatchStart->setText(text(Texts::StopwatchPause));
        m_lapButton->setEnabled(true);
    } else {
        m_stopwatchTimer->stop();
        m_stopwatchStart->setText(text(Texts::StopwatchStart));
        m_lapButton->setEnabled(false);
    }
}

void ToolsPage::onStopwatchTick()
{
    ++m_stopwatchSeconds;
    m_stopwatchTime->setText(formatHms(m_stopwatchSeconds));
    updateLapInfo();
}

void ToolsPage::resetStopwatch()
{
    m_stopwatchTimer->stop();
    m_stopwatchStart->setText(text(Texts::StopwatchStart));
    m_lapButton->setEnabled(false);
    m_stopwatchSeconds = 0;
    m_laps.clear();
    m_stopwatchTime->setText(formatHms(0));
    clearRows(m_lapRows);
    updateLapInfo();
}

void ToolsPage::addLap()
{
    StopwatchLap lap;
    lap.at = m_stopwatchSeconds;
    lap.split = m_laps.isEmpty() ? lap.at : lap.at - m_laps.constLast().at;
    lap.label = QStringLiteral("#%1").arg(m_laps.size() + 1);
    m_laps.append(lap);
    if (m_lapRows) {
        appendRow(m_lapRows,
                  {styledLabel(lap.label, "color: #666; font-size: 11px; min-width: 40px;", nullptr),
                   styledLabel(formatHms(lap.at), "color: #333; font-size: 12px; font-weight: bold;", nullptr)},
                  styledLabel(QLatin1Char('+') + formatHms(lap.split), "color: #409eff; font-size: 11px;", nullptr),
                  LapRowHeight);
    }
    updateLapInfo();
}

void ToolsPage::updateLapInfo()
{
    if (!m_lapInfo)
        return;
    if (m_laps.isEmpty()) {
        m_lapInfo->clear();
        return;
    }
    const StopwatchLap& last = m_laps.constLast();
    m_lapInfo->setText(text(Texts::StopwatchLapInfo).arg(last.label, formatHms(m_stopwatchSeconds - last.at)));
    m_lapInfo->setVisible(true);
}

QWidget* ToolsPage::buildCounterPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 8, 20, 20);
    layout->setAlignment(Qt::AlignHCenter);

    auto* box = new QFrame(page);
    box->setObjectName(QStringLiteral("counterBox"));
    box->setFixedSize(200, 140);
    box->setStyleSheet(
        QStringLiteral("#counterBox { background: #f0f9eb; border: 2px solid #b3e19d; border-radius: 16px; }"));
    auto* inBox = new QVBoxLayout(box);
    m_counterLabel = displayLabel(QStringLiteral("0"), 24, "#67c23a", box);
    inBox->addWidget(m_counterLabel);
    layout->addWidget(box, 0, Qt::AlignHCenter);

    QHBoxLayout* steps = centredRow(layout, 20);
    QPushButton* minus = styledButton(Texts::CounterMinusButton, QSize(60, 60),
                                      "QPushButton { color: #e74c3c; background: #fff; border: 2px solid #e74c3c;"
                                      " border-radius: 30px; font-weight: bold; font-size: 20px; }"
                                      "QPushButton:hover { background: #fef0ef; }",
                                      page);
    QPushButton* plus = styledButton(Texts::CounterPlusButton, QSize(60, 60),
                                     "QPushButton { color: #67c23a; background: #fff; border: 2px solid #67c23a;"
                                     " border-radius: 30px; font-weight: bold; font-size: 20px; }"
                                     "QPushButton:hover { background: #f0f9eb; }",
                                     page);
    steps->addWidget(minus);
    steps->addWidget(plus);
    steps->addStretch();

    auto* reset = new QPushButton(text(Texts::CounterReset), page);
    reset->setStyleSheet(QStringLiteral(
        "QPushButton { color: #666; font-size: 12px; background: #fff; border: 1px solid #ddd; border-radius: 12px;"
        " padding: 6px 16px; }"
        "QPushButton:hover { border-color: #67c23a; }"));
    layout->addWidget(reset, 0, Qt::AlignHCenter);
    connect(plus, &QPushButton::clicked, this, &ToolsPage::counterPlus);
    connect(minus, &QPushButton::clicked, this, &ToolsPage::counterMinus);
    connect(reset, &QPushButton::clicked, this, &ToolsPage::resetCounter);

    m_counterRows = addRowList(layout, page, 0);
    layout->addStretch();
    return page;
}

void ToolsPage::counterPlus()
{
    stepCounter(1);
}

void ToolsPage::counterMinus()
{
    stepCounter(-1);
}

void ToolsPage::stepCounter(int step)
{
    m_counterValue += step;
    m_counterLabel->setText(QString::number(m_counterValue));
    if (m_counterRows) {
        const QString sign = step > 0 ? QStringLiteral("+") : QStringLiteral("-");
        appendRow(m_counterRows, {new QLabel(sign + QString::number(m_counterValue))},
                  new QLabel(Core::Clock::now().toString(QStringLiteral("HH:mm:ss"))), 0);
    }
}

void ToolsPage::resetCounter()
{
    m_counterValue = 0;
    m_counterLabel->setText(QStringLiteral("0"));
    clearRows(m_counterRows);
}

QWidget* ToolsPage::buildRulerLauncherPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setSpacing(12);

    auto* explain = styledLabel(text(Texts::RulerLauncherExplain), "color: #666;", page);
    explain->setWordWrap(true);
    layout->addWidget(explain);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (bool angle : {false, true}) {
        auto* button = new QPushButton(text(angle ? Texts::RulerLauncherAngle : Texts::RulerLauncherLength), page);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(36);
        button->setMinimumWidth(140);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: #fff; font-size: 13px; background: #ff8c42; border: none; border-radius: 8px; }"
            "QPushButton:hover { background: #f07b2f; }"
            "QPushButton:pressed { background: #e06f26; }"));
        connect(button, &QPushButton::clicked, [angle] { RulerOverlay::open(angle); });
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);

    auto* note = styledLabel(text(Texts::RulerLauncherNote), "color: #999; font-size: 11px;", page);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    return page;
}
