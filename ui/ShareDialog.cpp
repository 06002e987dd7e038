#include "ui/ShareDialog.h"

#include "core/ConfigManager.h"
#include "core/ServerAddress.h"
#include "ui/DownloadPoster.h"
#include "ui/UiTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int FeedbackMs = 1500;
} // namespace

ShareDialog::ShareDialog(const QImage& picture, const QString& title, const QString& link, QWidget* parent)
    : QDialog(parent)
    , link(link)
{
    setUpWindow(title);
    buildUi();
    titleLabel->setText(title);
    showPicture(picture);
}

ShareDialog::ShareDialog(QWidget* parent)
    : QDialog(parent)
{
    setUpWindow(QString::fromUtf8(Texts::ShareDialogTitle));
    buildUi();
    setDefaultPoster(defaultShareLink());
}

ShareDialog::~ShareDialog() = default;

QString ShareDialog::defaultShareLink()
{
    const QString base = ServerAddress::instance().serverBaseUrl();
    if (base.isEmpty())
        return {};
    const QString code = Core::ConfigManager::instance()->read(Core::Keys::myInviteCode);
    if (code.isEmpty())
        return base + QStringLiteral("/download");
    // Encoded so a stored code cannot add parameters or break the link; letter-and-digit codes
    // come out unchanged.
    return base + QStringLiteral("/download?ref=") + QString::fromLatin1(QUrl::toPercentEncoding(code));
}

ShareDialog* ShareDialog::showNew(const QImage& picture, const QString& title, const QString& link, QWidget* parent)
{
    auto* dialog = new ShareDialog(picture, title, link, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void ShareDialog::setUpWindow(const QString& title)
{
    setWindowTitle(title);
    setFixedSize(400, 500);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(QStringLiteral("QDialog { background: #ffffff; border-radius: 8px; }"));
}

void ShareDialog::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(10);

    titleLabel = new QLabel(QString::fromUtf8(Texts::ShareDialogTitle), this);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(titleFont.pointSize() + 2);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color: #333;"));
    layout->addWidget(titleLabel);

    auto* subtitle = new QLabel(QString::fromUtf8(Texts::ShareDialogSubtitle), this);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(QStringLiteral("color: #999; font-size: 12px;"));
    layout->addWidget(subtitle);

    posterLabel = new QLabel(this);
    posterLabel->setAlignment(Qt::AlignCenter);
    posterLabel->setFixedSize(240, 360);
    posterLabel->setStyleSheet(
        QStringLiteral("background: #ffffff; border: 1px solid #e6e6e6; border-radius: 8px;"));
    layout->addWidget(posterLabel, 0, Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    const auto addButton = [&](const char* text, const QString& style, void (ShareDialog::*onClick)()) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setFixedHeight(34);
        button->setStyleSheet(style);
        connect(button, &QPushButton::clicked, this, onClick);
        buttons->addWidget(button);
    };
    addButton(Texts::ShareCopyPoster,
              QStringLiteral("QPushButton { border: none; border-radius: 17px; padding: 6px 18px; color: #fff; "
                             "background: #EC6684; font-size: 13px; font-weight: bold; }"
                             "QPushButton:hover { background: #A63E54; }"),
              &ShareDialog::copyPoster);
    addButton(Texts::ShareCopyLink,
              QStringLiteral("QPushButton { border: 1px solid #EC6684; border-radius: 17px; padding: 6px 16px; "
                             "color: #EC6684; background: #ffffff; font-size: 13px; font-weight: bold; }"
                             "QPushButton:hover { background: #FCE9EC; }"),
              &ShareDialog::copyLink);
    layout->addLayout(buttons);
}

void ShareDialog::showPicture(const QImage& picture)
{
    poster = picture;
    if (poster.isNull())
        return;
    posterLabel->setPixmap(QPixmap::fromImage(poster).scaled(posterLabel->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
}

void ShareDialog::setDefaultPoster(const QString& shareLink)
{
    link = shareLink;
    showPicture(paintDownloadPoster(link, 480, 720));
}

void ShareDialog::copyPoster()
{
    if (poster.isNull())
        return;
    QApplication::clipboard()->setImage(poster, QClipboard::Clipboard);
    flashButton(QString::fromUtf8(Texts::ShareCopiedPoster), QString::fromUtf8(Texts::ShareCopyPoster));
}

void ShareDialog::copyLink()
{
    if (link.isEmpty())
        return;
    QApplication::clipboard()->setText(link, QClipboard::Clipboard);
    flashButton(QString::fromUtf8(Texts::ShareCopiedLink), QString::fromUtf8(Texts::ShareCopyLink));
}

void ShareDialog::flashButton(const QString& feedback, const QString& text)
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    button->setText(feedback);
    // Owned by the button, so closing the dialog early cancels it.
    auto* restore = new QTimer(button);
    restore->setSingleShot(true);
    restore->setInterval(FeedbackMs);
    connect(restore, &QTimer::timeout, button, [button, restore, text] {
        button->setText(text);
        restore->deleteLater();
    });
    restore->start();
}
