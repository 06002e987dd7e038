#include "windows/CharacterPage.h"

#include "windows/RoomGroups.h"
#include "windows/SettingsDialogs.h"
#include "windows/SettingsRows.h"
#include "windows/SettingsRules.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using Texts::text;

namespace {

QString percentText(int value)
{
    return text(Texts::SettingsPercent).arg(value);
}

void refreshBubbleImageRow(QLabel* thumbnail, QPushButton* restore, QSlider* slider, QLabel* percent)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const bool present = config->bubbleBgImage();
    if (present) {
        const QPixmap picture(config->bubbleBgImagePath());
        if (picture.isNull()) {
            thumbnail->setText(QString());
        } else {
            thumbnail->setPixmap(
                picture.scaled(thumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    } else {
        thumbnail->setPixmap(QPixmap());
        thumbnail->setText(text(Texts::SettingsBubbleNoPicture));
    }
    restore->setEnabled(present);
    slider->setEnabled(present);
    percent->setEnabled(present);
}

void refreshTextColorButton(QPushButton* button, QPushButton* automatic)
{
    const QString stored = Core::ConfigManager::instance()->read(Core::Keys::bubbleTextColor);
    const QColor color(stored);
    if (color.isValid()) {
        button->setText(stored);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #b0b0b0;"
                                             " border-radius: 4px; font-size: 11px; color: %2; }")
                                  .arg(color.name(), SettingsRules::isLightColor(color) ? QStringLiteral("#222222")
                                                                                         : QStringLiteral("#ffffff")));
    } else {
        button->setText(text(Texts::SettingsTextColorDefault));
        button->setStyleSheet(QStringLiteral("QPushButton { background: #ffffff; border: 1px solid #b0b0b0;"
                                             " border-radius: 4px; color: #666666; font-size: 11px; }"));
    }
    automatic->setEnabled(color.isValid());
}

QPushButton* handButton(const char* label, QWidget* parent)
{
    auto* button = new QPushButton(text(label), parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CharacterPage::CharacterPage(QWidget* parent)
    : QWidget(parent)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* pageLayout = new QVBoxLayout(this);

    auto* nameGroup = new QGroupBox(text(Texts::SettingsNameGroup), this);
    auto* nameRow = new QHBoxLayout(nameGroup);
    auto* name = new QLineEdit(config->read(Core::Keys::petName), nameGroup);
    name->setObjectName(QStringLiteral("petNameEdit"));
    name->setPlaceholderText(text(Texts::SettingsNamePlaceholder));
    nameRow->addWidget(name, 1);
    pageLayout->addWidget(nameGroup);
    connect(name, &QLineEdit::textChanged, this,
            [](const QString& typed) { Core::ConfigManager::instance()->setPetName(typed.trimmed()); });

    auto* bubbleGroup = new QGroupBox(text(Texts::SettingsBubbleGroup), this);
    auto* bubbleLayout = new QVBoxLayout(bubbleGroup);
    addFontRows(bubbleGroup, bubbleLayout);
    addPictureRows(bubbleGroup, bubbleLayout);
    addColorRow(bubbleGroup, bubbleLayout);
    pageLayout->addWidget(bubbleGroup);
    refreshBubbleImageRow(m_thumbnail, m_restore, m_strength, m_percent);
    refreshTextColorButton(m_colorButton, m_automatic);
    connectPictureRows();
    connectColorRow();

    pageLayout->addWidget(new RoomGroup);
    pageLayout->addWidget(new WallpaperGroup);
}

void CharacterPage::addFontRows(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout)
{
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(text(Texts::SettingsFontLabel), bubbleGroup));
    auto* fonts = new QComboBox(bubbleGroup);
    fonts->setObjectName(QStringLiteral("bubbleFontList"));
    fonts->setCursor(Qt::PointingHandCursor);
    fonts->setMinimumWidth(220);
    const QString firstFont = text(Texts::SettingsDefaultFont);
    QStringList families{firstFont};
    for (const QString& family : QFontDatabase().families()) {
        if (family != firstFont)
            families.append(family);
    }
    const QString storedFont = Core::ConfigManager::instance()->read(Core::Keys::bubbleFontFamily);
    if (!families.contains(storedFont))
        families.append(storedFont);
    fonts->addItems(families);
    fonts->setCurrentIndex(families.indexOf(storedFont));
    fontRow->addWidget(fonts, 1);
    bubbleLayout->addLayout(fontRow);

    auto* previewRow = new QHBoxLayout;
    auto* preview = new QLabel(text(Texts::SettingsFontPreview), bubbleGroup);
    preview->setObjectName(QStringLiteral("bubbleFontPreview"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setWordWrap(false);
    preview->hide();
    previewRow->addStretch();
    previewRow->addWidget(preview);
    previewRow->addStretch();
    bubbleLayout->addLayout(previewRow);
    connect(fonts, &QComboBox::currentTextChanged, this, [](const QString& family) {
        if (!family.isEmpty())
            Core::ConfigManager::instance()->setBubbleFontFamily(family);
    });
    connect(fonts, qOverload<int>(&QComboBox::activated), this, [fonts, preview](int) {
        QString family = fonts->currentText();
        family.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        preview->setStyleSheet(QStringLiteral("QLabel { background: #eef4ff; border: 1.5px solid #7aa8e8;"
                                              " border-radius: 12px; padding: 3px 12px; color: #2c5aa0;"
                                              " font-size: 13px; font-family: '%1'; font-weight: 500; }")
                                   .arg(family));
        preview->show();
    });
}

void CharacterPage::addPictureRows(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout)
{
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(new QLabel(text(Texts::SettingsBubblePictureLabel), bubbleGroup));
    m_thumbnail = new QLabel(bubbleGroup);
    m_thumbnail->setObjectName(QStringLiteral("bubbleThumbnail"));
    m_thumbnail->setFixedSize(56, 36);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_import = handButton(Texts::SettingsBubbleImport, bubbleGroup);
    m_restore = handButton(Texts::SettingsBubbleRestore, bubbleGroup);
    pictureRow->addWidget(m_thumbnail);
    pictureRow->addWidget(m_import);
    pictureRow->addWidget(m_restore);
    pictureRow->addStretch();
    bubbleLayout->addLayout(pictureRow);

    auto* strengthRow = new QHBoxLayout;
    strengthRow->addWidget(new QLabel(text(Texts::SettingsBubbleStrength), bubbleGroup));
    m_strength = new QSlider(Qt::Horizontal, bubbleGroup);
    m_strength->setObjectName(QStringLiteral("bubbleStrength"));
    m_strength->setRange(0, 100);
    m_strength->setSingleStep(5);
    m_strength->setPageStep(10);
    m_strength->setFixedWidth(150);
    m_strength->setValue(Core::ConfigManager::instance()->read(Core::Keys::bubbleBgDensity));
    m_percent = new QLabel(percentText(m_strength->value()), bubbleGroup);
    m_percent->setObjectName(QStringLiteral("bubbleStrengthPercent"));
    m_percent->setMinimumWidth(40);
    strengthRow->addWidget(m_strength);
    strengthRow->addWidget(m_percent);
    strengthRow->addStretch();
    bubbleLayout->addLayout(strengthRow);
}

void CharacterPage::addColorRow(QGroupBox* bubbleGroup, QVBoxLayout* bubbleLayout)
{
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(text(Texts::SettingsTextColor), bubbleGroup));
    m_colorButton = handButton(Texts::SettingsTextColorDefault, bubbleGroup);
    m_colorButton->setObjectName(QStringLiteral("bubbleTextColor"));
    m_colorButton->setFixedSize(72, 26);
    m_colorButton->setToolTip(text(Texts::SettingsTextColorTip));
    m_automatic = handButton(Texts::SettingsTextColorAuto, bubbleGroup);
    colorRow->addWidget(m_colorButton);
    colorRow->addWidget(m_automatic);
    colorRow->addStretch();
    bubbleLayout->addLayout(colorRow);
}

void CharacterPage::connectPictureRows()
{
    const auto refresh = [this] { refreshBubbleImageRow(m_thumbnail, m_restore, m_strength, m_percent); };
    SettingsRows::fileRow(m_import, nullptr, text(Texts::SettingsBubbleImport), QString(),
                          text(Texts::SettingsBubblePictureFilter), [refresh](const QString& file) {
                              QString reason;
                              if (Core::ConfigManager::instance()->importBubbleBackground(file, &reason)) {
                                  refresh();
                                  return;
                              }
                              QMessageBox::warning(nullptr, text(Texts::SettingsBubblePictureTitle),
                                                   text(reason == QLatin1String("decode") ? Texts::SettingsBubbleUnreadable
                                                                                          : Texts::SettingsBubbleUnsaved),
                                                   QMessageBox::Ok);
                          });
    connect(m_restore, &QPushButton::clicked, this, [refresh] {
        Core::ConfigManager::instance()->setBubbleBgImage(false);
        refresh();
    });
    connect(m_strength, &QSlider::valueChanged, this, [this](int value) {
        m_percent->setText(percentText(value));
        if (!m_strength->isSliderDown())
            Core::ConfigManager::instance()->setBubbleBgDensity(value);
    });
    connect(m_strength, &QSlider::sliderReleased, this, [this, refresh] {
        Core::ConfigManager::instance()->setBubbleBgDensity(m_strength->value());
        refresh();
    });
}

void CharacterPage::connectColorRow()
{
    connect(m_colorButton, &QPushButton::clicked, this, [this] {
        const QColor stored(Core::ConfigManager::instance()->read(Core::Keys::bubbleTextColor));
        const QColor chosen = SettingsDialogs::pickColor(stored.isValid() ? stored : QColor(QStringLiteral("#5a5a5a")),
                                                         text(Texts::SettingsTextColor));
        if (!chosen.isValid())
            return;
        Core::ConfigManager::instance()->setBubbleTextColor(chosen.name());
        refreshTextColorButton(m_colorButton, m_automatic);
    });
    connect(m_automatic, &QPushButton::clicked, this, [this] {
        Core::ConfigManager::instance()->setBubbleTextColor(QString());
        refreshTextColorButton(m_colorButton, m_automatic);
    });
}
