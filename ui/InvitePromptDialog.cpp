#include "ui/InvitePromptDialog.h"

#include "content/InviteService.h"
#include "ui/UiTexts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

void InvitePromptDialog(QWidget* parent, bool existingUser, const QString& myCode, const QString& hint,
                        const std::function<void(const QString& code)>& onSubmit)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("mbInvitePrompt"));
    dialog->setWindowTitle(QString::fromUtf8(Texts::InviteFriends));
    dialog->setFixedWidth(320);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setStyleSheet(QStringLiteral("QDialog { background: #ffffff; }"));

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* heading = new QLabel(QString::fromUtf8(existingUser ? Texts::InviteHeadingExisting : Texts::InviteHeadingNew),
                               dialog);
    QFont headingFont = dialog->font();
    headingFont.setPointSize(headingFont.pointSize() + 2);
    headingFont.setWeight(75);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("color: #333;"));
    layout->addWidget(heading);

    auto* explain = new QLabel(QString::fromUtf8(Texts::InviteExplain), dialog);
    explain->setWordWrap(true);
    explain->setAlignment(Qt::AlignCenter);
    explain->setStyleSheet(QStringLiteral("color: #999; font-size: 12px;"));
    layout->addWidget(explain);

    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("mbInviteCode"));
    field->setPlaceholderText(QString::fromUtf8(Texts::InviteCodePlaceholder));
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(8);
    field->setFixedHeight(38);
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #e6e6e6; border-radius: 19px; padding: 0 14px; font-size: 15px; "
        "letter-spacing: 2px; color: #333; }QLineEdit:focus { border: 1px solid #EC6684; }"));
    layout->addWidget(field);

    auto* hintLabel = new QLabel(hint, dialog);
    hintLabel->setObjectName(QStringLiteral("mbInviteHint"));
    hintLabel->setTextFormat(Qt::PlainText);
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setStyleSheet(QStringLiteral("color: #FF8C42; font-size: 12px;"));
    hintLabel->setVisible(!hint.isEmpty());
    layout->addWidget(hintLabel);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* later = new QPushButton(QString::fromUtf8(Texts::InviteLater), dialog);
    later->setObjectName(QStringLiteral("mbInviteLater"));
    later->setFixedHeight(34);
    later->setCursor(Qt::PointingHandCursor);
    later->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #dddddd; border-radius: 17px; padding: 6px 16px; color: #888; "
        "background: #ffffff; font-size: 13px; }QPushButton:hover { background: #f5f5f5; }"));
    auto* submit = new QPushButton(QString::fromUtf8(Texts::InviteClaim), dialog);
    submit->setObjectName(QStringLiteral("mbInviteSubmit"));
    submit->setFixedHeight(34);
    submit->setCursor(Qt::PointingHandCursor);
    submit->setDefault(true);
    submit->setEnabled(false);
    submit->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 17px; padding: 6px 18px; color: #fff; background: #EC6684; "
        "font-size: 13px; font-weight: bold; }QPushButton:hover { background: #A63E54; }"
        "QPushButton:disabled { background: #f0c6d0; }"));
    row->addWidget(later);
    row->addWidget(submit);
    layout->addLayout(row);

    if (!myCode.isEmpty()) {
        auto* own = new QLabel(QString::fromUtf8(Texts::InviteMyCode) + QStringLiteral("：mb") + myCode, dialog);
        own->setObjectName(QStringLiteral("mbInviteMyCode"));
        own->setTextFormat(Qt::PlainText);
        own->setAlignment(Qt::AlignCenter);
        own->setTextInteractionFlags(Qt::TextSelectableByMouse);
        own->setStyleSheet(QStringLiteral(
            "color: #A63E54; background: #FDF3F5; border-radius: 10px; padding: 6px; font-size: 12px;"));
        layout->addWidget(own);
    }

    QObject::connect(field, &QLineEdit::textChanged, dialog, [field, submit, hintLabel](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = field->cursorPosition();
            field->setText(upper);
            field->setCursorPosition(cursor);
            return;
        }
        submit->setEnabled(inviteCandidate(text).size() == 6);
        hintLabel->hide();
    });
    auto trySubmit = [dialog, field, onSubmit] {
        const QString candidate = inviteCandidate(field->text());
        if (candidate.size() != 6)
            return;
        dialog->close();
        if (onSubmit)
            onSubmit(candidate);
    };
    QObject::connect(submit, &QPushButton::clicked, dialog, trySubmit);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, trySubmit);
    QObject::connect(later, &QPushButton::clicked, dialog, &QDialog::close);

    dialog->show();
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}
