#include "tools/DiaryPage.h"

#include "core/ConfigManager.h"
#include "core/LogCategories.h"
#include "core/Logger.h"
#include "tools/DiaryManager.h"
#include "tools/ToolIconPainter.h"
#include "tools/ToolsTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <sodium.h>

namespace {
using Texts::text;

constexpr int MaxPasswordLength = 64;
// Diaries locked before the Argon2id form hold this salted SHA-256 digest; it is read, never written.
const QString LegacySalt = QStringLiteral("kqpjour::");

bool isLegacyDigest(const QByteArray& hash)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(QString::fromLatin1(hash)).hasMatch();
}

QLineEdit* passwordField(QWidget* parent, QLineEdit::EchoMode echo = QLineEdit::Password)
{
    auto* field = new QLineEdit(parent);
    field->setEchoMode(echo);
    field->setMaxLength(MaxPasswordLength);
    return field;
}

QLabel* errorLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("diaryPasswordError"));
    label->setStyleSheet(QStringLiteral("color: #e05060; font-size: 12px;"));
    return label;
}

// "取消" and the default "确定" after a stretch; returns the confirm button.
QPushButton* addButtonRow(QDialog& dialog, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = new QPushButton(text(Texts::DiaryCancel), &dialog);
    auto* confirm = new QPushButton(text(Texts::DiaryConfirm), &dialog);
    confirm->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
    row->addWidget(confirm);
    layout->addLayout(row);
    return confirm;
}
} // namespace

QByteArray DiaryPage::diaryPasswordHash(const QString& password)
{
    if (sodium_init() < 0)
        return {};
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QByteArray(out);
}

bool DiaryPage::diaryPasswordMatches(const QString& password, const QByteArray& hash)
{
    if (isLegacyDigest(hash)) {
        const QByteArray digest = sha256Hex(LegacySalt + password).toLatin1();
        return sodium_memcmp(digest.constData(), hash.constData(), size_t(digest.size())) == 0;
    }
    if (!hash.startsWith("$argon2") || hash.size() >= int(crypto_pwhash_STRBYTES) || sodium_init() < 0)
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

bool DiaryPage::verifyDiaryPassword(const QString& title, bool askFirst)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QByteArray hash = config->read(Core::Keys::diaryPassHash);
    if (hash.isEmpty())
        return true;
    if (askFirst
        && QMessageBox::question(this, title, text(Texts::DiaryUnlockQuestion), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
               != QMessageBox::Yes)
        return false;

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("diaryPasswordDialog"));
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    const QString hint = config->read(Core::Keys::diaryPassHint);
    if (!hint.isEmpty()) {
        auto* hintLabel = new QLabel(text(Texts::DiaryPasswordHint) + hint, &dialog);
        hintLabel->setTextFormat(Qt::PlainText);
        hintLabel->setStyleSheet(QStringLiteral("color: #999; font-size: 12px;"));
        layout->addWidget(hintLabel);
    }
    layout->addWidget(new QLabel(text(Texts::DiaryCurrentPassword), &dialog));
    QLineEdit* field = passwordField(&dialog);
    field->setPlaceholderText(text(Texts::DiaryPasswordEmpty));
    layout->addWidget(field);
    QLabel* error = errorLabel(&dialog);
    layout->addWidget(error);
    QPushButton* confirm = addButtonRow(dialog, layout);
    bool given = false;
    connect(confirm, &QPushButton::clicked, &dialog, [&] {
        const QString typed = field->text();
        if (typed.isEmpty()) {
            error->setText(text(Texts::DiaryPasswordEmpty));
        } else if (diaryPasswordMatches(typed, hash)) {
            given = true;
            if (isLegacyDigest(hash)) {
                const QByteArray upgraded = diaryPasswordHash(typed);
                if (!upgraded.isEmpty())
                    config->write(Core::Keys::diaryPassHash, upgraded);
            }
            dialog.accept();
            return;
        } else {
            error->setText(text(Texts::DiaryPasswordWrong));
            field->clear();
        }
        field->setFocus();
    });
    return dialog.exec() == QDialog::Accepted && given;
}

bool DiaryPage::setupDiaryPassword()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("diaryNewPasswordDialog"));
    dialog.setWindowTitle(text(Texts::DiarySetPasswordTitle));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(text(Texts::DiaryNewPassword), &dialog));
    QLineEdit* first = passwordField(&dialog);
    layout->addWidget(first);
    layout->addWidget(new QLabel(text(Texts::DiaryRepeatPassword), &dialog));
    QLineEdit* second = passwordField(&dialog);
    layout->addWidget(second);
    layout->addWidget(new QLabel(text(Texts::DiaryPasswordHint), &dialog));
    QLineEdit* hint = passwordField(&dialog, QLineEdit::Normal);
    layout->addWidget(hint);
    QLabel* error = errorLabel(&dialog);
    layout->addWidget(error);
    QPushButton* confirm = addButtonRow(dialog, layout);
    bool stored = false;
    connect(confirm, &QPushButton::clicked, &dialog, [&] {
        if (first->text().isEmpty()) {
            error->setText(text(Texts::DiaryPasswordEmpty));
            first->setFocus();
            return;
        }
        if (second->text() != first->text()) {
            error->setText(text(Texts::DiaryPasswordMismatch));
            second->clear();
            second->setFocus();
            return;
        }
        const QByteArray hash = diaryPasswordHash(first->text());
        if (hash.isEmpty()) {
            // Without a stored form the diary would count as having no password at all.
            logWarning(LogCategory::FuncWnd, QStringLiteral("diary password could not be hashed"));
            return;
        }
        Core::ConfigManager* config = Core::ConfigManager::instance();
        config->write(Core::Keys::diaryPassHash, hash);
        config->write(Core::Keys::diaryPassHint, hint->text().trimmed());
        config->write(Core::Keys::diaryLockOn, true);
        stored = true;
        dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted && stored;
}

void DiaryPage::onDiaryLockClicked()
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool hasPassword = !config->read(Core::Keys::diaryPassHash).isEmpty();
    const bool lockOn = config->read(Core::Keys::diaryLockOn);
    if (lockOn && diaryShowsLocked()) {
        if (verifyDiaryPassword(text(Texts::DiaryLockedTitle), false)) {
            m_diaryUnlocked = true;
            m_diaryLocked = false;
            refreshDiary();
            restoreDiaryDraft();
        }
    } else if (!hasPassword) {
        if (setupDiaryPassword()) {
            m_diaryUnlocked = false;
            m_diaryLocked = true;
            QMessageBox::information(this, text(Texts::DiarySetPasswordTitle), text(Texts::DiaryPasswordSet));
            refreshDiary();
        }
    } else if (lockOn) {
        if (verifyDiaryPassword(text(Texts::DiaryPasswordTitle), true)) {
            config->write(Core::Keys::diaryLockOn, false);
            updateDiaryLockButton();
            QMessageBox::information(this, text(Texts::DiaryPasswordTitle), text(Texts::DiaryLockRemoved));
        }
    } else if (verifyDiaryPassword(text(Texts::DiaryLockOnTip), false)) {
        config->write(Core::Keys::diaryLockOn, true);
        updateDiaryLockButton();
    }
}

void DiaryPage::updateDiaryLockButton()
{
    if (!m_diaryLockButton)
        return;
    const Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->read(Core::Keys::diaryLockOn)) {
        m_diaryLockButton->setIcon(QIcon(paintToolIcon(QStringLiteral("lock"), 20, QColor(255, 140, 66))));
        m_diaryLockButton->setToolTip(text(Texts::DiaryLockOnTip));
        return;
    }
    m_diaryLockButton->setIcon(QIcon(paintToolIcon(QStringLiteral("unlock"), 20, QColor(90, 90, 90))));
    m_diaryLockButton->setToolTip(config->read(Core::Keys::diaryPassHash).isEmpty() ? text(Texts::DiaryPasswordTitle)
                                                                    : text(Texts::DiaryLockOffTip));
}
