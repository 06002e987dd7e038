#include "windows/SettingsPanel.h"

#include "windows/SettingsDialogs.h"
#include "windows/SettingsRules.h"

#include "core/ConfigManager.h"
#include "core/Texts.h"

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

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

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
    const QString stored = Core::ConfigManager::instance()->bubbleTextColor();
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

void SettingsPanel::buildCharacterPage(QWidget* page)
{
    Core::ConfigManager* config = Core::ConfigManager::instance();
    auto* pageLayout = new QVBoxLayout(page);

    auto* nameGroup = new QGroupBox(text(Texts::SettingsNameGroup), page);
    auto* nameRow = new QHBoxLayout(nameGroup);
    auto* name = new QLineEdit(config->petName(), nameGroup);
    name->setObjectName(QStringLiteral("petNameEdit"));
    name->setPlaceholderText(text(Texts::SettingsNamePlaceholder));
    nameRow->addWidget(name, 1);
    pageLayout->addWidget(nameGroup);
    connect(name, &QLineEdit::textChanged, this,
            [](const QString& typed) { Core::ConfigManager::instance()->setPetName(typed.trimmed()); });

    auto* bubbleGroup = new QGroupBox(text(Texts::SettingsBubbleGroup), page);
    auto* bubbleLayout = new QVBoxLayout(bubbleGroup);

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
    const QString storedFont = config->bubbleFontFamily();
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

    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(new QLabel(text(Texts::SettingsBubblePictureLabel), bubbleGroup));
    auto* thumbnail = new QLabel(bubbleGroup);
    thumbnail->setObjectName(QStringLiteral("bubbleThumbnail"));
    thumbnail->setFixedSize(56, 36);
    thumbnail->setAlignment(Qt::AlignCenter);
    auto* import = handButton(Texts::SettingsBubbleImport, bubbleGroup);
    auto* restore = handButton(Texts::SettingsBubbleRestore, bubbleGroup);
    pictureRow->addWidget(thumbnail);
    pictureRow->addWidget(import);
    pictureRow->addWidget(restore);
    pictureRow->addStretch();
    bubbleLayout->addLayout(pictureRow);

    auto* strengthRow = new QHBoxLayout;
    strengthRow->addWidget(new QLabel(text(Texts::SettingsBubbleStrength), bubbleGroup));
    auto* strength = new QSlider(Qt::Horizontal, bubbleGroup);
    strength->setObjectName(QStringLiteral("bubbleStrength"));
    strength->setRange(0, 100);
    strength->setSingleStep(5);
    strength->setPageStep(10);
    strength->setFixedWidth(150);
    strength->setValue(config->bubbleBgDensity());
    auto* percent = new QLabel(percentText(strength->value()), bubbleGroup);
    percent->setObjectName(QStringLiteral("bubbleStrengthPercent"));
    percent->setMinimumWidth(40);
    strengthRow->addWidget(strength);
    strengthRow->addWidget(percent);
    strengthRow->addStretch();
    bubbleLayout->addLayout(strengthRow);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(text(Texts::SettingsTextColor), bubbleGroup));
    auto* colorButton = handButton(Texts::SettingsTextColorDefault, bubbleGroup);
    colorButton->setObjectName(QStringLiteral("bubbleTextColor"));
    colorButton->setFixedSize(72, 26);
    colorButton->setToolTip(text(Texts::SettingsTextColorTip));
    auto* automatic = handButton(Texts::SettingsTextColorAuto, bubbleGroup);
    colorRow->addWidget(colorButton);
    colorRow->addWidget(automatic);
    colorRow->addStretch();
    bubbleLayout->addLayout(colorRow);
    pageLayout->addWidget(bubbleGroup);

    refreshBubbleImageRow(thumbnail, restore, strength, percent);
    refreshTextColorButton(colorButton, automatic);

    connect(import, &QPushButton::clicked, this, [=] {
        const QString file = SettingsDialogs::openFile(nullptr, text(Texts::SettingsBubbleImport), QString(),
                                                       text(Texts::SettingsBubblePictureFilter));
        if (file.isEmpty())
            return;
        QString reason;
        if (Core::ConfigManager::instance()->importBubbleBackground(file, &reason)) {
            refreshBubbleImageRow(thumbnail, restore, strength, percent);
            return;
        }
        QMessageBox::warning(nullptr, text(Texts::SettingsBubblePictureTitle),
                             text(reason == QLatin1String("decode") ? Texts::SettingsBubbleUnreadable
                                                                    : Texts::SettingsBubbleUnsaved),
                             QMessageBox::Ok);
    });
    connect(restore, &QPushButton::clicked, this, [=] {
        Core::ConfigManager::instance()->setBubbleBgImage(false);
        refreshBubbleImageRow(thumbnail, restore, strength, percent);
    });
    connect(strength, &QSlider::valueChanged, this, [strength, percent](int value) {
        percent->setText(percentText(value));
        if (!strength->isSliderDown())
            Core::ConfigManager::instance()->setBubbleBgDensity(value);
    });
    connect(strength, &QSlider::sliderReleased, this, [=] {
        Core::ConfigManager::instance()->setBubbleBgDensity(strength->value());
        refreshBubbleImageRow(thumbnail, restore, strength, percent);
    });
    connect(colorButton, &QPushButton::clicked, this, [colorButton, automatic] {
        const QColor stored(Core::ConfigManager::instance()->bubbleTextColor());
        const QColor chosen = SettingsDialogs::pickColor(stored.isValid() ? stored : QColor(QStringLiteral("#5a5a5a")),
                                                         text(Texts::SettingsTextColor));
        if (!chosen.isValid())
            return;
        Core::ConfigManager::instance()->setBubbleTextColor(chosen.name());
        refreshTextColorButton(colorButton, automatic);
    });
    connect(automatic, &QPushButton::clicked, this, [colorButton, automatic] {
        Core::ConfigManager::instance()->setBubbleTextColor(QString());
        refreshTextColorButton(colorButton, automatic);
    });

    buildRoomGroup(pageLayout);
    buildWallpaperGroup(pageLayout);
}
