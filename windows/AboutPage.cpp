#include "windows/AboutPage.h"

#include "windows/SettingsRows.h"

#include "windows/InstallerUpdate.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using Texts::text;

using SettingsRows::plainLabel;

namespace {

const QString kBlueButton = QStringLiteral(
    "QPushButton { color: #fff; background: #409eff; border: none; border-radius: 6px; padding: 6px 20px;"
    " font-size: 13px; }QPushButton:hover { background: #66b1ff; }QPushButton:disabled { background: #a0cfff; }");

// An empty status line takes no room between the buttons.
void showCheckStatus(QLabel* status, const QString& shown)
{
    status->setText(shown);
    status->setVisible(!shown.isEmpty());
}

QFrame* line()
{
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setStyleSheet(QStringLiteral("color: #e5e5e5;"));
    return rule;
}

QPushButton* centredButton(QVBoxLayout* layout, const char* label, const QString& sheet)
{
    auto* button = new QPushButton(text(label));
    button->setFixedHeight(32);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

// The widgets of the update box and the offer they act on.
struct UpdateBox
{
    QGroupBox* box = nullptr;
    QLabel* title = nullptr;
    QLabel* notes = nullptr;
    QLabel* status = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* update = nullptr;
    QPushButton* folder = nullptr;
    InstallerUpdate::Offer offer;
};

QGroupBox* buildUpdateBox(UpdateBox& ui)
{
    ui.box = new QGroupBox(text(Texts::AboutUpdateBox));
    ui.box->setObjectName(QStringLiteral("updateBox"));
    auto* layout = new QVBoxLayout(ui.box);
    ui.title = plainLabel(QString(), QStringLiteral("font-weight: bold;"));
    layout->addWidget(ui.title);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(110);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    ui.notes = new QLabel;
    ui.notes->setObjectName(QStringLiteral("updateNotes"));
    ui.notes->setTextFormat(Qt::RichText);
    ui.notes->setWordWrap(true);
    ui.notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(ui.notes);
    layout->addWidget(scroll);
    ui.status = plainLabel(QString(), QStringLiteral("color: #999; font-size: 11px;"));
    ui.status->setObjectName(QStringLiteral("updateStatus"));
    ui.status->setAlignment(Qt::AlignCenter);
    ui.status->setWordWrap(true);
    layout->addWidget(ui.status);
    ui.bar = new QProgressBar;
    ui.bar->setRange(0, 100);
    ui.bar->setFixedHeight(16);
    ui.bar->setAlignment(Qt::AlignCenter);
    ui.bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #ddd; border-radius: 6px; text-align: center; font-size: 10px; }"
        "QProgressBar::chunk { background: #ff8c42; border-radius: 6px; }"));
    ui.bar->hide();
    layout->addWidget(ui.bar);
    auto* buttons = new QHBoxLayout;
    ui.update = new QPushButton(text(Texts::AboutUpdateNow));
    ui.folder = new QPushButton(text(Texts::AboutOpenFolder));
    for (QPushButton* button : {ui.update, ui.folder}) {
        button->setFixedHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(kBlueButton);
        button->hide();
    }
    buttons->addStretch();
    buttons->addWidget(ui.update);
    buttons->addWidget(ui.folder);
    buttons->addStretch();
    layout->addLayout(buttons);
    ui.box->hide();
    return ui.box;
}

QString notesHtml(const QString& notes)
{
    QString escaped = notes.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<span style='color:#999;font-size:11px;'>%1</span><br>%2").arg(text(Texts::AboutNotes), escaped);
}

void showReady(const std::shared_ptr<UpdateBox>& ui)
{
    const QString path = InstallerUpdate::setupFilePath(ui->offer.latest);
    const InstallerUpdate::Offer offer = ui->offer;
    ui->bar->setValue(100);
    ui->bar->show();
    ui->status->setText(text(Texts::AboutReady));
    ui->update->setText(text(Texts::AboutInstall));
    ui->update->setEnabled(true);
    ui->update->show();
    ui->folder->show();
    QObject::disconnect(ui->update, &QPushButton::clicked, nullptr, nullptr);
    QObject::disconnect(ui->folder, &QPushButton::clicked, nullptr, nullptr);
    QLabel* status = ui->status;
    QObject::connect(ui->update, &QPushButton::clicked, status, [status, path, offer] {
        if (!InstallerUpdate::install(path, offer))
            status->setText(text(Texts::AboutNotVerified));
    });
    QObject::connect(ui->folder, &QPushButton::clicked, ui->folder, [path] { InstallerUpdate::showInFolder(path); });
}

// An installer that does not verify offers nothing to click.
void showRefused(const std::shared_ptr<UpdateBox>& ui)
{
    ui->bar->hide();
    ui->update->hide();
    ui->folder->hide();
    ui->status->setText(text(Texts::AboutNotVerified));
}

// Shows the installer already at its name: ready when it verifies, refused otherwise; false when none is there.
bool showDownloaded(const std::shared_ptr<UpdateBox>& ui)
{
    const QString path = InstallerUpdate::setupFilePath(ui->offer.latest);
    if (!InstallerUpdate::isDownloaded(path, ui->offer.sha256))
        return false;
    if (InstallerUpdate::installable(path, ui->offer))
        showReady(ui);
    else
        showRefused(ui);
    return true;
}

void startDownload(const std::shared_ptr<UpdateBox>& ui, InstallerUpdate* updater)
{
    if (showDownloaded(ui))
        return;
    ui->update->setEnabled(false);
    ui->bar->setValue(0);
    ui->bar->show();
    ui->status->setText(text(Texts::AboutDownloading));
    updater->download(ui->offer);
}

void showOffer(const std::shared_ptr<UpdateBox>& ui, InstallerUpdate* updater, const InstallerUpdate::Offer& offer)
{
    ui->offer = offer;
    ui->title->setText(text(Texts::AboutLatest).arg(offer.latest));
    ui->notes->setText(notesHtml(offer.notes));
    ui->status->clear();
    ui->box->show();
    ui->bar->hide();
    ui->folder->hide();
    ui->update->setText(text(Texts::AboutUpdateNow));
    ui->update->setEnabled(true);
    ui->update->show();
    QObject::disconnect(ui->update, &QPushButton::clicked, nullptr, nullptr);
    const std::weak_ptr<UpdateBox> weak = ui;
    QObject::connect(ui->update, &QPushButton::clicked, updater, [weak, updater] {
        if (const auto box = weak.lock())
            startDownload(box, updater);
    });
    showDownloaded(ui);
}

QHBoxLayout* makerRow(const char* name, const char* value)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    row->addWidget(plainLabel(text(name), QStringLiteral("color: #999; font-size: 12px;")));
    QLabel* shown = plainLabel(text(value), QStringLiteral("color: #555; font-size: 12px;"));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(shown);
    row->addStretch();
    return row;
}

void connectUpdater(QWidget* page, QPushButton* check, QLabel* checkStatus,
                    const std::shared_ptr<UpdateBox>& ui)
{
    auto* updater = new InstallerUpdate(page);
    QObject::connect(check, &QPushButton::clicked, updater, [check, checkStatus, ui, updater] {
        check->setEnabled(false);
        check->setText(text(Texts::AboutChecking));
        showCheckStatus(checkStatus, text(Texts::AboutChecking));
        ui->box->hide();
        updater->check();
    });
    QObject::connect(updater, &InstallerUpdate::checked, check,
            [check, checkStatus, ui, updater](InstallerUpdate::Check result, const InstallerUpdate::Offer& offer) {
                check->setEnabled(true);
                check->setText(text(Texts::AboutCheck));
                switch (result) {
                case InstallerUpdate::Check::NotConfigured:
                    showCheckStatus(checkStatus, text(Texts::AboutNotConfigured));
                    break;
                case InstallerUpdate::Check::Failed: showCheckStatus(checkStatus, text(Texts::AboutCheckFailed)); break;
                case InstallerUpdate::Check::UpToDate: showCheckStatus(checkStatus, text(Texts::AboutUpToDate)); break;
                case InstallerUpdate::Check::Newer:
                    showCheckStatus(checkStatus, QString());
                    showOffer(ui, updater, offer);
                    break;
                }
            });
    QObject::connect(updater, &InstallerUpdate::progress, ui->bar, &QProgressBar::setValue);
    QObject::connect(updater, &InstallerUpdate::downloadFailed, ui->status, [ui] {
        ui->status->setText(text(Texts::AboutDownloadFailed));
        ui->update->setEnabled(true);
    });
    QObject::connect(updater, &InstallerUpdate::refused, ui->status, [ui] { showRefused(ui); });
    QObject::connect(updater, &InstallerUpdate::ready, ui->status, [ui] { showReady(ui); });
}

} // namespace

AboutPage::AboutPage(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    layout->addLayout(versionRow());
    QPushButton* check = centredButton(layout, Texts::AboutCheck, kBlueButton);
    // The check's own outcome, which the hidden update box cannot show.
    QLabel* checkStatus = plainLabel(QString(), QStringLiteral("color: #999; font-size: 11px;"));
    checkStatus->setObjectName(QStringLiteral("checkStatus"));
    checkStatus->setAlignment(Qt::AlignCenter);
    checkStatus->hide();
    layout->addWidget(checkStatus);
    QPushButton* share = centredButton(
        layout, Texts::AboutShare,
        QStringLiteral("QPushButton { color: #fff; background: #EC6684; border: none; border-radius: 6px;"
                       " padding: 6px 20px; font-size: 13px; }QPushButton:hover { background: #A63E54; }"));
    connect(share, &QPushButton::clicked, this, &AboutPage::showShareDialog);
    layout->addWidget(buildInviteBox());
    layout->addWidget(line());

    QLabel* tagline = plainLabel(text(Texts::AboutTagline), QStringLiteral("color: #555;"));
    QFont taglineFont = tagline->font();
    taglineFont.setPointSize(taglineFont.pointSize() + 1);
    taglineFont.setBold(true);
    tagline->setFont(taglineFont);
    layout->addWidget(tagline);
    QLabel* intro = plainLabel(text(Texts::AboutIntro), QStringLiteral("color: #888; font-size: 12px;"));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignJustify);
    layout->addWidget(intro);
    layout->addLayout(legalLinks());
    layout->addWidget(line());

    auto ui = std::make_shared<UpdateBox>();
    layout->addWidget(buildUpdateBox(*ui));
    layout->addStretch();
    layout->addLayout(makerRow(Texts::AboutMakerLabel, Texts::AboutMakerName));
    layout->addLayout(makerRow(Texts::AboutContactLabel, Texts::AboutContact));
    QLabel* notice = plainLabel(text(Texts::AboutNotice), QStringLiteral("color: #aaa; font-size: 11px;"));
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
    connectUpdater(this, check, checkStatus, ui);
}

QHBoxLayout* AboutPage::versionRow()
{
    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(4);
    QLabel* versionName = plainLabel(text(Texts::AboutVersion), QStringLiteral("color: #666;"));
    QFont nameFont = versionName->font();
    nameFont.setPointSize(nameFont.pointSize() + 2);
    versionName->setFont(nameFont);
    QLabel* version = plainLabel(QStringLiteral("v") + Core::ConfigManager::appVersion(), QStringLiteral("color: #333;"));
    QFont versionFont = version->font();
    versionFont.setPointSize(versionFont.pointSize() + 4);
    versionFont.setBold(true);
    version->setFont(versionFont);
    versionRow->addStretch();
    versionRow->addWidget(versionName);
    versionRow->addWidget(version);
    versionRow->addStretch();
    return versionRow;
}
