#include "tools/DailyReadPage.h"

#include "companion/DailyContentLibrary.h"
#include "core/Clock.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "tools/ToolsTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
using Texts::text;

constexpr int SlotCount = 4;
constexpr int CenteredMaxChars = 60;

// The library category of a slot under a reading preference: the rotation of four kinds, or one kind.
int slotCategory(int preference, int slot)
{
    using namespace DailyContentLibrary;
    static const int rotation[SlotCount] = {CatPoem, CatTrivia, CatQuote, CatProverb};
    switch (preference) {
    case 1:
        return CatPoem;
    case 2:
        return CatTrivia;
    case 3:
        return CatQuote;
    case 4:
        return CatProverb;
    default:
        return rotation[std::clamp(slot, 0, SlotCount - 1)];
    }
}

int clampSlot(int slot)
{
    return std::clamp(slot, 0, SlotCount - 1);
}

// A step to another of the four slots: 1, 2 or 3 ahead.
int otherSlot(int slot)
{
    return (slot + 1 + QRandomGenerator::global()->bounded(3)) % SlotCount;
}

QLabel* cardLabel(const QString& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setStyleSheet(style);
    label->hide();
    return label;
}
} // namespace

DailyReadPage::DailyReadPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dailyReadPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    m_dailyHeader = new QLabel(this);
    m_dailyHeader->setStyleSheet(QStringLiteral("color: #999; font-size: 11px;"));
    header->addWidget(m_dailyHeader);
    header->addStretch();
    layout->addLayout(header);
    layout->addWidget(buildCard(), 1);
    layout->addLayout(buildButtons());
    layout->addLayout(buildPreferences());
    connect(m_dailyPrefs, &QButtonGroup::idClicked, this, [this](int id) {
        Core::ConfigManager::instance()->write(Core::Keys::dailyReadPref, id);
        showDailyRead();
    });
}

QWidget* DailyReadPage::buildCard()
{
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("dailyReadCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral(
        "#dailyReadCard { border: 1px solid #c8d8f0; border-radius: 12px; background: transparent; }"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(18, 14, 18, 14);
    m_dailyTitle = cardLabel(QStringLiteral("color: #2c5aa0; font-size: 17px; font-weight: bold; background: "
                                            "transparent; border: none;"),
                             card);
    cardLayout->addWidget(m_dailyTitle);
    m_dailySubtitle =
        cardLabel(QStringLiteral("color: #666; font-size: 13px; background: transparent; border: none;"), card);
    cardLayout->addWidget(m_dailySubtitle);
    cardLayout->addSpacing(4);
    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_dailyBody = new QLabel(scroll);
    m_dailyBody->setObjectName(QStringLiteral("dailyBody"));
    m_dailyBody->setTextFormat(Qt::PlainText);
    m_dailyBody->setWordWrap(true);
    m_dailyBody->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_dailyBody->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(m_dailyBody);
    cardLayout->addWidget(scroll, 1);
    return card;
}

QHBoxLayout* DailyReadPage::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    m_dailyFav = new QPushButton(text(Texts::PetFavorite), this);
    m_dailyFav->setObjectName(QStringLiteral("dailyFavorite"));
    m_dailyFav->setCursor(Qt::PointingHandCursor);
    m_dailyFav->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #e0a0a8; border-radius: 15px; color: #c0392b; background: white;"
        " font-size: 12px; padding: 6px 14px; } QPushButton:hover { background: #fdf0f1; }"));
    connect(m_dailyFav, &QPushButton::clicked, this, &DailyReadPage::toggleDailyFavorite);
    buttons->addWidget(m_dailyFav);
    auto* category = new QPushButton(text(Texts::DailyNextCategory), this);
    category->setObjectName(QStringLiteral("dailyNextCategory"));
    category->setCursor(Qt::PointingHandCursor);
    category->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #7aa8e8; border-radius: 15px; color: #2c5aa0; background: white;"
        " padding: 6px 14px; } QPushButton:hover { background: #eef4ff; }"));
    connect(category, &QPushButton::clicked, this, &DailyReadPage::nextDailyCategory);
    buttons->addWidget(category);
    auto* next = new QPushButton(text(Texts::DailyNextItem), this);
    next->setObjectName(QStringLiteral("dailyNextItem"));
    next->setCursor(Qt::PointingHandCursor);
    next->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 15px; color: white; background: #7aa8e8; font-weight: bold;"
        " font-size: 13px; padding: 6px 16px; } QPushButton:hover { background: #94bdf0; }"));
    connect(next, &QPushButton::clicked, this, &DailyReadPage::nextDailyItem);
    buttons->addWidget(next);
    buttons->addStretch();
    return buttons;
}

QHBoxLayout* DailyReadPage::buildPreferences()
{
    auto* prefs = new QHBoxLayout;
    prefs->setContentsMargins(0, 0, 0, 0);
    prefs->setSpacing(6);
    auto* prefLabel = new QLabel(text(Texts::DailyPreference), this);
    prefLabel->setStyleSheet(QStringLiteral("color: #666; font-size: 12px;"));
    prefs->addWidget(prefLabel);
    m_dailyPrefs = new QButtonGroup(this);
    m_dailyPrefs->setExclusive(true);
    const int stored = Core::ConfigManager::instance()->read(Core::Keys::dailyReadPref);
    for (int id = 0; id < int(std::size(Texts::DailyPreferences)); ++id) {
        auto* box = new QCheckBox(text(Texts::DailyPreferences[id]), this);
        box->setStyleSheet(QStringLiteral("QCheckBox { color: #555; font-size: 12px; }"));
        box->setChecked(id == stored);
        m_dailyPrefs->addButton(box, id);
        prefs->addWidget(box);
    }
    prefs->addStretch();
    return prefs;
}

void DailyReadPage::showDailyRead()
{
    applyDailyBodyStyle();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const QDate today = Core::Clock::today();
    const QDate date = config->read(Core::Keys::dailyReadDate);
    const int storedSlot = config->read(Core::Keys::dailyReadCategory);
    const int storedIndex = config->read(Core::Keys::dailyReadIndex);
    const int preference = config->read(Core::Keys::dailyReadPref);

    DailyContentItem item;
    bool found = false;
    if (date.isValid() && date == today) {
        if (storedSlot >= 0 && storedSlot < SlotCount)
            found = DailyContentLibrary::pickFromCategory(slotCategory(preference, storedSlot), item, storedIndex);
        if (!found)
            found = DailyContentLibrary::pickFromCategory(slotCategory(preference, 0), item, storedIndex);
    } else {
        const int slot = !date.isValid() || storedSlot < 0 ? QRandomGenerator::global()->bounded(SlotCount)
                                                           : otherSlot(storedSlot);
        found = DailyContentLibrary::pickFromCategory(slotCategory(preference, slot), item, storedIndex);
        for (int fallback = 0; !found && fallback < SlotCount; ++fallback)
            found = DailyContentLibrary::pickFromCategory(slotCategory(preference, fallback), item, storedIndex);
        if (found) {
            config->write(Core::Keys::dailyReadDate, today);
            config->write(Core::Keys::dailyReadCategory, slot);
            config->write(Core::Keys::dailyReadIndex, item.index);
            config->adjustPoints(1);
            config->recordDailyRead();
        }
    }

    if (!found) {
        applyDailyBodyStyle();
        m_dailyBody->setAlignment(Qt::AlignCenter);
        m_dailyBody->setText(text(Texts::DailyEmptyLibrary));
        m_dailyText.clear();
        m_dailyTitle->clear();
        m_dailyTitle->hide();
        m_dailySubtitle->clear();
        m_dailySubtitle->hide();
        updateDailyFavButton();
        return;
    }
    showDailyChoice(item);
}

void DailyReadPage::nextDailyItem()
{
    applyDailyBodyStyle();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int preference = config->read(Core::Keys::dailyReadPref);
    const int storedIndex = config->read(Core::Keys::dailyReadIndex);
    const int stored = clampSlot(config->read(Core::Keys::dailyReadCategory));
    int slot = preference == 0 ? otherSlot(stored) : stored;
    DailyContentItem item;
    for (int attempt = 0; attempt < SlotCount; ++attempt) {
        if (DailyContentLibrary::pickFromCategory(slotCategory(preference, slot), item, storedIndex)) {
            config->write(Core::Keys::dailyReadCategory, slot);
            config->write(Core::Keys::dailyReadDate, Core::Clock::today());
            showDailyChoice(item);
            return;
        }
        slot = (slot + 1) % SlotCount;
    }
}

void DailyReadPage::nextDailyCategory()
{
    applyDailyBodyStyle();
    Core::ConfigManager* config = Core::ConfigManager::instance();
    const int slot = (clampSlot(config->read(Core::Keys::dailyReadCategory)) + 1) % SlotCount;
    DailyContentItem item;
    if (!DailyContentLibrary::pickFromCategory(slotCategory(0, slot), item, config->read(Core::Keys::dailyReadIndex)))
        return;
    config->write(Core::Keys::dailyReadDate, Core::Clock::today());
    config->write(Core::Keys::dailyReadCategory, slot);
    config->write(Core::Keys::dailyReadPref, slot + 1);
    if (QAbstractButton* box = m_dailyPrefs->button(slot + 1))
        box->setChecked(true);
    showDailyChoice(item);
}

// Shows a picked text and makes it the one the heart keeps and the next pick avoids. The name is the
// text's own category: when the slot's category was empty another slot supplied the text.
void DailyReadPage::showDailyChoice(const DailyContentItem& item)
{
    const QString name = DailyContentLibrary::categoryName(item.category);
    renderDailyItem(item);
    Core::ConfigManager::instance()->write(Core::Keys::dailyReadIndex, item.index);
    m_dailyText = dailyBodyText(item);
    m_dailyCategoryName = name;
    updateDailyFavButton();
    m_dailyHeader->setText(dailyHeaderText(name));
}

void DailyReadPage::renderDailyItem(const DailyContentItem& item)
{
    applyDailyBodyStyle();
    const bool poem = item.category == DailyContentLibrary::CatPoem;
    m_dailyTitle->setText(poem && !item.title.isEmpty() ? text(Texts::DailyPoemTitle).arg(item.title) : QString());
    m_dailyTitle->setVisible(!m_dailyTitle->text().isEmpty());
    m_dailySubtitle->setText(poem ? item.tag : QString());
    m_dailySubtitle->setVisible(!m_dailySubtitle->text().isEmpty());
    const QString body = dailyBodyText(item);
    m_dailyBody->setText(body);
    m_dailyBody->setAlignment(body.size() <= CenteredMaxChars ? Qt::AlignTop | Qt::AlignHCenter
                                                              : Qt::AlignTop | Qt::AlignLeft);
}

QString DailyReadPage::dailyBodyText(const DailyContentItem& item)
{
    QString body = item.text;
    if (!item.answer.isEmpty())
        body += text(Texts::DailyAuthorDash) + item.answer;
    return item.category == DailyContentLibrary::CatPoem ? formatPoemLines(body) : body;
}

QString DailyReadPage::dailyHeaderText(const QString& categoryName)
{
    return text(Texts::DailyHeader).arg(Core::Clock::today().toString(QStringLiteral("MM-dd")), categoryName);
}

QString DailyReadPage::formatPoemLines(const QString& poem)
{
    static const QString breaks = QStringLiteral("。？！，");
    QString out;
    out.reserve(poem.size() * 2);
    for (const QChar c : poem) {
        out.append(c);
        if (breaks.contains(c))
            out.append(QLatin1Char('\n'));
    }
    return out.trimmed();
}

void DailyReadPage::updateDailyFavButton()
{
    m_dailyFav->setEnabled(!m_dailyText.isEmpty());
    m_dailyFav->setText(text(!m_dailyText.isEmpty() && Core::ConfigManager::instance()->isFavorite(m_dailyText)
                                 ? Texts::PetFavorited
                                 : Texts::PetFavorite));
}

void DailyReadPage::toggleDailyFavorite()
{
    if (m_dailyText.isEmpty())
        return;
    Core::ConfigManager* config = Core::ConfigManager::instance();
    if (config->isFavorite(m_dailyText))
        config->removeFavorite(m_dailyText);
    else
        config->addFavorite(m_dailyText, m_dailyCategoryName);
    updateDailyFavButton();
}

void DailyReadPage::applyDailyBodyStyle()
{
    if (!m_dailyBody)
        return;
    m_dailyBody->setStyleSheet(
        QStringLiteral("color: #2c3e50; font-size: 16px; font-weight: 500; background: transparent; border: none;"
                       " font-family: '%1';")
            .arg(Core::ConfigManager::instance()->read(Core::Keys::bubbleFontFamily)));
}
