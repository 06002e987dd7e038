#include "games/CalibDialog.h"

#include "core/Texts.h"
#include "games/GamesTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

using Texts::text;

CalibRuler::CalibRuler(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CalibRuler::setCardPx(int px)
{
    m_cardPx = px;
    update();
}

void CalibRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int midY = height() / 2;
    const int x0 = (width() - m_cardPx) / 2;
    const int x1 = x0 + m_cardPx;
    painter.setPen(QPen(QColor(102, 102, 102), 1.0, Qt::SolidLine));
    painter.drawLine(x0, midY - 30, x0, midY + 30);
    painter.drawLine(x1, midY - 30, x1, midY + 30);
    painter.setPen(QPen(QColor(204, 204, 204), 1.0, Qt::DashLine));
    painter.drawLine(x0, midY, x1, midY);
}

CalibDialog::CalibDialog(int initialCardPx, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("calibDialog"));
    setWindowTitle(text(Texts::EyeCalibFirst));
    setModal(true);
    setFixedSize(780, 300);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    auto* instruction = new QLabel(text(Texts::CalibInstruction));
    instruction->setWordWrap(true);
    instruction->setStyleSheet(QStringLiteral("color: #666;"));
    layout->addWidget(instruction);

    m_ruler = new CalibRuler;
    m_ruler->setFixedHeight(90);
    m_ruler->setCardPx(initialCardPx);
    layout->addWidget(m_ruler, 1);

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(MinCardPx, MaxCardPx);
    m_slider->setValue(qBound(MinCardPx, initialCardPx, MaxCardPx));
    m_slider->setCursor(Qt::PointingHandCursor);
    connect(m_slider, &QSlider::valueChanged, this, &CalibDialog::updateInfo);
    layout->addWidget(m_slider);

    m_info = new QLabel;
    m_info->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));
    layout->addWidget(m_info);

    auto* done = new QPushButton(text(Texts::CalibDone));
    done->setObjectName(QStringLiteral("calibDone"));
    done->setCursor(Qt::PointingHandCursor);
    done->setFixedHeight(34);
    done->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; background: #ff8c42; color: "
                                       "#fff; font-weight: bold; }QPushButton:hover { background: #e07830; }"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(done);

    updateInfo(m_slider->value());
}

double CalibDialog::pxPerMm() const
{
    return m_slider->value() / CardWidthMm;
}

void CalibDialog::updateInfo(int value)
{
    m_ruler->setCardPx(value);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        m_info->clear();
        return;
    }
    const double inches = screen->geometry().width() / (value / CardWidthMm) / 25.4;
    m_info->setText(text(Texts::CalibInfo).arg(inches, 0, 'f', 1));
}
