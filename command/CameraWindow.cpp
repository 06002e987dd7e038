#include "command/CameraWindow.h"

#include "command/CommandTexts.h"
#include "platform/WindowFocus.h"

#include <QCameraInfo>
#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {
CameraWindow* openWindow = nullptr;

QPushButton* titleButton(const char* text, const char* style, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setFixedSize(24, 24);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}
} // namespace

CameraWindow* CameraWindow::instance()
{
    if (!openWindow)
        openWindow = new CameraWindow;
    return openWindow;
}

CameraWindow::CameraWindow()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Escape closes it.
    Platform::Focus::takesKeyboard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("background: #1a1a1a;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleBar = new QWidget(this);
    titleBar->setFixedHeight(32);
    titleBar->setStyleSheet(QStringLiteral("background: #2a2a2a;"));
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(8, 0, 4, 0);
    auto* title = new QLabel(QString::fromUtf8(Texts::CameraTitle), titleBar);
    title->setStyleSheet(QStringLiteral("color: #cccccc; font-size: 12px;"));
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    m_maximizeButton = titleButton(Texts::CameraMaximize,
                                   "QPushButton { background: #555; color: #fff; border: none; border-radius: 12px; "
                                   "font-size: 10px; }QPushButton:hover { background: #666; }",
                                   titleBar);
    connect(m_maximizeButton, &QPushButton::clicked, this, &CameraWindow::toggleMaximized);
    titleLayout->addWidget(m_maximizeButton);
    QPushButton* closeButton = titleButton(Texts::CameraClose,
                                           "QPushButton { background: #555; color: #fff; border: none; "
                                           "border-radius: 12px; font-size: 12px; }QPushButton:hover { "
                                           "background: #e53935; }",
                                           titleBar);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    titleLayout->addWidget(closeButton);
    layout->addWidget(titleBar);

    m_videoWidget = new QVideoWidget(this);
    m_videoWidget->setAspectRatioMode(Qt::KeepAspectRatio);
    m_videoWidget->setStyleSheet(QStringLiteral("background: #000;"));
    layout->addWidget(m_videoWidget, 1);

    const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
    if (cameras.isEmpty()) {
        qWarning("No camera found");
        m_videoWidget->hide();
        auto* note = new QLabel(QString::fromUtf8(Texts::CameraMissing), this);
        note->setAlignment(Qt::AlignCenter);
        note->setStyleSheet(QStringLiteral("color: #888; font-size: 14px; padding: 20px;"));
        layout->addWidget(note, 1);
    } else {
        QCameraInfo chosen = QCameraInfo::defaultCamera();
        if (chosen.isNull())
            chosen = cameras.first();
        qDebug() << "Camera:" << chosen.description();
        m_camera = new QCamera(chosen, this);
        m_camera->setViewfinder(m_videoWidget);
        connect(m_camera, &QCamera::statusChanged, this, &CameraWindow::onCameraStatus);
        connect(m_camera, &QCamera::errorOccurred, this, &CameraWindow::onCameraError);
    }

    const QScreen* primary = QGuiApplication::primaryScreen();
    resize(Width, Height);
    move(initialPosition(primary ? primary->availableGeometry().size() : QSize(1920, 1080)));
}

CameraWindow::~CameraWindow()
{
    if (openWindow == this)
        openWindow = nullptr;
}

QPoint CameraWindow::initialPosition(const QSize& available)
{
    return {(available.width() - Width) / 2, (available.height() - Height) / 2};
}

void CameraWindow::showAndStart()
{
    show();
    raise();
    activateWindow();
    if (m_camera)
        m_camera->start();
}

void CameraWindow::toggleMaximized()
{
    if (!isMaximized() && !isFullScreen()) {
        showMaximized();
        m_maximizeButton->setText(QString::fromUtf8(Texts::CameraRestore));
    } else {
        showNormal();
        m_maximizeButton->setText(QString::fromUtf8(Texts::CameraMaximize));
    }
}

void CameraWindow::onCameraStatus(QCamera::Status status)
{
    qDebug() << "Camera status:" << status;
}

void CameraWindow::onCameraError(QCamera::Error)
{
    qWarning() << "Camera error:" << (m_camera ? m_camera->errorString() : QString());
}

void CameraWindow::stopCamera()
{
    if (m_camera && m_camera->state() != QCamera::UnloadedState)
        m_camera->stop();
}

void CameraWindow::mousePressEvent(QMouseEvent* event)
{
    m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    event->accept();
}

void CameraWindow::mouseMoveEvent(QMouseEvent* event)
{
    move(event->globalPos() - m_dragOffset);
    event->accept();
}

void CameraWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    QWidget::keyPressEvent(event);
}

void CameraWindow::closeEvent(QCloseEvent* event)
{
    stopCamera();
    if (openWindow == this)
        openWindow = nullptr;
    QWidget::closeEvent(event);
}
