// The about page's invite box, share button, legal texts and their links.
#include "windows/AboutPage.h"

#include "windows/SettingsRows.h"

#include "content/InviteService.h"
#include "core/ConfigManager.h"
#include "core/FileIo.h"
#include "core/Texts.h"
#include "ui/ShareDialog.h"
#include "windows/WindowsTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

using SettingsRows::plainLabel;

namespace {

constexpr int kCopiedMs = 1500;
constexpr int kInviteInputChars = 8;
constexpr qint64 kMaxLegalBytes = 1024 * 1024;

void refreshInviteSummary(QLabel* code, QLabel* summary)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QString mine = config->read(Core::Keys::myInviteCode);
    code->setText(mine.isEmpty() ? text(Texts::AboutNoCode) : QStringLiteral("mb") + mine);
    const int invited = config->read(Core::Keys::invitedCount);
    const int earned = config->read(Core::Keys::inviteEarned);
    const int pending = config->read(Core::Keys::invitePending);
    summary->setText(invited <= 0 && earned <= 0 && pending <= 0
                         ? text(Texts::AboutInviteNone)
                         : text(Texts::AboutInviteSummary)
                               .arg(QString::number(invited), QString::number(earned), QString::number(pending)));
}

} // namespace

QWidget* AboutPage::buildInviteBox()
{
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("inviteBox"));
    box->setStyleSheet(
        QStringLiteral("QFrame#inviteBox { background: #FDF3F5; border: 1px solid #F7DCE3; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);

    layout->addWidget(plainLabel(text(Texts::AboutInviteTitle), QStringLiteral("font-weight: bold; color: #A63E54; border: none;")));

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(6);
    codeRow->addWidget(plainLabel(text(Texts::AboutMyCode), QStringLiteral("border: none;")));
    QLabel* code = plainLabel(QString(), QStringLiteral("font-weight: bold; color: #EC6684; letter-spacing: 2px; border: none;"));
    code->setObjectName(QStringLiteral("inviteCode"));
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont codeFont = code->font();
    codeFont.setPointSize(codeFont.pointSize() + 4);
    code->setFont(codeFont);
    codeRow->addWidget(code);
    codeRow->addStretch();
    auto* copy = new QPushButton(text(Texts::AboutCopy));
    copy->setObjectName(QStringLiteral("inviteCopy"));
    copy->setFixedHeight(26);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #EC6684; color: #EC6684; background: #fff; border-radius: 13px;"
        " padding: 2px 12px; font-size: 12px; }QPushButton:hover { background: #FCE9EC; }"));
    codeRow->addWidget(copy);
    layout->addLayout(codeRow);

    QLabel* summary = plainLabel(QString(), QStringLiteral("color: #888; font-size: 12px; border: none;"));
    summary->setObjectName(QStringLiteral("inviteSummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto* claimRow = new QHBoxLayout;
    claimRow->setSpacing(6);
    auto* input = new QLineEdit;
    input->setObjectName(QStringLiteral("inviteInput"));
    input->setPlaceholderText(text(Texts::AboutCodePlaceholder));
    input->setMaxLength(kInviteInputChars);
    input->setFixedHeight(30);
    input->setStyleSheet(QStringLiteral(
        "QLineEdit { border-radius: 15px; border: 1px solid #e6e6e6; padding: 0 12px; background: #fff;"
        " font-size: 13px; color: #333; }QLineEdit:focus { border-color: #EC6684; }"));
    claimRow->addWidget(input, 1);
    auto* claim = new QPushButton(text(Texts::AboutClaim));
    claim->setFixedHeight(30);
    claim->setCursor(Qt::PointingHandCursor);
    claim->setStyleSheet(QStringLiteral(
        "QPushButton { color: #fff; font-weight: bold; font-size: 12px; background: #EC6684; border: none;"
        " border-radius: 15px; padding: 4px 16px; }QPushButton:hover { background: #A63E54; }"));
    claimRow->addWidget(claim);
    layout->addLayout(claimRow);

    refreshInviteSummary(code, summary);
    connect(Core::InviteService::instance(), &Core::InviteService::summaryChanged, box,
            [code, summary] { refreshInviteSummary(code, summary); });
    connect(copy, &QPushButton::clicked, copy, [copy] {
        const QString mine = Core::ConfigManager::instance()->read(Core::Keys::myInviteCode);
        if (mine.isEmpty())
            return;
        QApplication::clipboard()->setText(QStringLiteral("mb") + mine);
        copy->setText(text(Texts::AboutCopied));
        QTimer::singleShot(kCopiedMs, copy, [copy] { copy->setText(text(Texts::AboutCopy)); });
    });
    connect(claim, &QPushButton::clicked, input, [input] {
        const QString typed = input->text().trimmed();
        if (typed.isEmpty())
            return;
        Core::InviteService::instance()->submitCode(typed);
        input->clear();
    });
    return box;
}

void AboutPage::showShareDialog()
{
    // One share dialog for the whole program, wherever it was opened from.
    static QPointer<ShareDialog> open;
    if (!open)
        open = new ShareDialog(this);
    open->show();
    open->raise();
    open->activateWindow();
}

QHBoxLayout* AboutPage::legalLinks()
{
    const struct {
        const char* label;
        const char* resource;
    } links[] = {{Texts::AboutUserAgreement, ":/legal/user_agreement.txt"},
                 {Texts::AboutPrivacyPolicy, ":/legal/privacy_policy.txt"},
                 {Texts::AboutThirdParty, ":/legal/third_party.txt"}};
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addStretch();
    for (const auto& link : links) {
        auto* button = new QPushButton(text(link.label), this);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: #409eff; text-decoration: underline; font-size: 12px; background: transparent;"
            " border: none; }QPushButton:hover { color: #66b1ff; }"));
        const QString resource = QString::fromLatin1(link.resource);
        const QString title = text(link.label);
        connect(button, &QPushButton::clicked, this, [this, resource, title] { showLegalText(this, resource, title); });
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

void AboutPage::showLegalText(QWidget* parent, const QString& resource, const QString& title)
{
    const Core::FileIo::ReadResult read = Core::FileIo::readFile(resource, kMaxLegalBytes);
    const QString shown =
        read.ok() ? QString::fromUtf8(read.data) : text(Texts::AboutLegalMissing) + resource;
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("legalDialog"));
    dialog.setWindowTitle(title);
    dialog.resize(560, 620);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* browser = new QTextBrowser;
    browser->setPlainText(shown);
    browser->setStyleSheet(QStringLiteral(
        "QTextBrowser { border: 1px solid #e5e5e5; border-radius: 6px; background: #fff; padding: 8px; color: #444; }"));
    layout->addWidget(browser);
    auto* close = new QPushButton(text(Texts::AboutLegalClose));
    close->setFixedHeight(30);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { color: #fff; font-size: 13px; background: #409eff; border: none; border-radius: 6px;"
        " padding: 6px 24px; }QPushButton:hover { background: #66b1ff; }"));
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    dialog.exec();
}
