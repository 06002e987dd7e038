#include "windows/CharacterPreview.h"

#include "pets/CharacterWidget.h"
#include "windows/WindowsTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CharacterPreview::CharacterPreview(const QString& characterId, const QString& title, const QString& description,
                                   QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(340, 460);
    setMinimumSize(280, 380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(6);
    auto* titleLabel = new QLabel(title, this);
    QFont titleFont = titleLabel->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);
    auto* descLabel = new QLabel(description, this);
    descLabel->setWordWrap(true);
    descLabel->setAlignment(Qt::AlignCenter);
    descLabel->setStyleSheet(QStringLiteral("color: #666;"));
    layout->addWidget(descLabel);
    layout->addSpacing(4);
    auto* close = new QPushButton(QString::fromUtf8(Texts::CharacterPreviewClose), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close);
    layout->addStretch();

    m_pet = new Desktop::CharacterWidget(this);
    // The pet window makes itself a floating desktop window; here it lives inside the dialog.
    m_pet->setWindowFlags(Qt::Widget);
    m_pet->loadPet(characterId);
    m_pet->setFixedSize(260, 300);
    layout->insertWidget(0, m_pet, 1);
}

CharacterPreview::~CharacterPreview() = default;
