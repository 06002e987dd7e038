#include "stats/FoodTile.h"
#include "stats/StatsPanel.h"

#include "companion/FeedLogManager.h"
#include "companion/FoodCatalog.h"
#include "core/ConfigManager.h"
#include "core/Texts.h"
#include "stats/StatsTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using Texts::text;

namespace {

constexpr int kFeedRows = 20;
const char kNameStyle[] = "font-size: 13px; font-weight: bold; color: #333;";
const char kDetailStyle[] = "font-size: 11px; color: #999;";

QLabel* styledLabel(const QString& content, const char* style)
{
    auto* label = new QLabel(content);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

// A framed row; named, so the frame stays on the row instead of boxing every label inside it.
QWidget* rowFrame(const char* name, const QString& look, const QMargins& margins, QHBoxLayout** layout)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("QWidget#%1 { %2 }").arg(QString::fromLatin1(name), look));
    *layout = new QHBoxLayout(row);
    (*layout)->setContentsMargins(margins);
    (*layout)->setSpacing(10);
    return row;
}

QLabel* pictureLabel(const QPixmap& pixmap)
{
    auto* label = new QLabel;
    label->setFixedSize(pixmap.size());
    label->setPixmap(pixmap);
    return label;
}

QLabel* badgeLabel(int level)
{
    QLabel* label = pictureLabel(levelBadgePixmap(level));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* feedRow(const FeedLogEntry& entry)
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = rowFrame("feedRow", QStringLiteral("background: #fff; border: 1px solid #eee; border-radius: 8px;"),
                            QMargins(10, 6, 10, 6), &layout);
    layout->addWidget(pictureLabel(makeFoodTile(FoodCatalog::find(entry.foodId), 40)));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(styledLabel(entry.foodName, kNameStyle));
    column->addWidget(styledLabel(entry.time.toString(QStringLiteral("MM-dd HH:mm")) + QStringLiteral(" · ")
                                      + petDisplayName(entry.petId),
                                  kDetailStyle));
    layout->addLayout(column, 1);
    layout->addWidget(badgeLabel(entry.level), 0, Qt::AlignVCenter);
    return row;
}

struct TasteRecord
{
    const FoodItem* food = nullptr;
    int count = 0;
    int need = 0;
    bool liked = false;
};

int feedsToLike(const FoodItem& food)
{
    return FoodCatalog::tier(food) < 3 ? 5 : 3;
}

QLabel* sectionHeader(const char* title)
{
    return styledLabel(text(title), "font-size: 13px; font-weight: bold; color: #666; margin-top: 6px;");
}

QLabel* sectionHint(const char* hint)
{
    return styledLabel(text(hint), "color: #aaa; font-size: 12px;");
}

} // namespace

QWidget* makeTasteRow(const FoodItem* food, int count, int need, bool favourite)
{
    QHBoxLayout* layout = nullptr;
    QWidget* row = rowFrame(
        "tasteRow",
        favourite ? QStringLiteral("background: #fff8e6; border: 2px solid #ffd166; border-radius: 10px;")
                  : QStringLiteral("background: #fff; border: 1px solid #eee; border-radius: 8px;"),
        QMargins(10, 8, 10, 8), &layout);
    layout->addWidget(pictureLabel(makeFoodTile(food, favourite ? 56 : 40)));

    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(styledLabel(food ? food->name : QString(), kNameStyle));
    QString status;
    if (favourite)
        status = text(Texts::StatsTasteFavorite);
    else if (count >= need)
        status = text(Texts::StatsTasteLiked);
    else
        status = text(Texts::StatsTasteProgress).arg(count).arg(need);
    column->addWidget(styledLabel(status, kDetailStyle));
    auto* bar = new QProgressBar;
    bar->setRange(0, need);
    bar->setValue(std::min(count, need));
    bar->setFixedHeight(6);
    bar->setTextVisible(false);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #f0f0f0; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: #ffd166; border-radius: 3px; }"));
    column->addWidget(bar);
    layout->addLayout(column, 1);
    layout->addWidget(badgeLabel(food ? FoodCatalog::tier(*food) : 1), 0, Qt::AlignVCenter);
    return row;
}

QWidget* StatsPanel::buildScrolledPage(const char* title, int spacing, const char* emptyText, QScrollArea** scroll,
                                       QWidget** content, QLabel** empty)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 10);
    layout->setSpacing(spacing);
    layout->addWidget(styledLabel(text(title), "font-size: 18px; font-weight: bold; color: #333;"));

    *content = new QWidget;
    *scroll = new QScrollArea;
    (*scroll)->setWidgetResizable(true);
    (*scroll)->setFrameShape(QFrame::NoFrame);
    (*scroll)->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    (*scroll)->setWidget(*content);
    // setWidget turns the fill on; the panel's background shows through instead.
    (*scroll)->viewport()->setAutoFillBackground(false);
    (*content)->setAutoFillBackground(false);
    layout->addWidget(*scroll, 1);

    *empty = styledLabel(text(emptyText), "color: #aaa; font-size: 13px; padding: 24px;");
    (*empty)->setWordWrap(true);
    (*empty)->setAlignment(Qt::AlignCenter);
    (*empty)->hide();
    layout->addWidget(*empty, 1);
    return page;
}

void StatsPanel::clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once: deletion waits for the event loop, the layout must not show it meanwhile.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QVBoxLayout* StatsPanel::makeListLayout(QWidget* list, int spacing)
{
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(spacing);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

QWidget* StatsPanel::buildFeedPage()
{
    QWidget* page = buildScrolledPage(Texts::StatsFeedTitle, 6, Texts::StatsFeedEmpty, &m_feedScroll, &m_feedList,
                                      &m_feedEmpty);
    m_feedListLayout = makeListLayout(m_feedList, 6);
    return page;
}

void StatsPanel::refreshFeedPage()
{
    clearLayout(m_feedListLayout);
    const QList<FeedLogEntry> entries = Core::FeedLogManager::instance()->recent(kFeedRows);
    m_feedScroll->setVisible(!entries.isEmpty());
    m_feedEmpty->setVisible(entries.isEmpty());
    for (const FeedLogEntry& entry : entries)
        m_feedListLayout->addWidget(feedRow(entry));
}

QWidget* StatsPanel::buildTastePage()
{
    QWidget* page = buildScrolledPage(Texts::StatsTasteTitle, 8, Texts::StatsTasteEmpty, &m_tasteScroll,
                                      &m_tasteList, &m_tasteEmpty);
    m_tasteListLayout = makeListLayout(m_tasteList, 8);
    return page;
}

void StatsPanel::refreshTastePage()
{
    clearLayout(m_tasteListLayout);
    Core::ConfigManager* config = Core::ConfigManager::instance();
    QList<TasteRecord> records;
    for (const FoodItem& food : FoodCatalog::all()) {
        const int count = config->feedCount(food.id);
        if (count <= 0)
            continue;
        const int need = feedsToLike(food);
        records.append({&food, count, need, count >= need});
    }
    const QString favourite = config->read(Core::Keys::greatFavoriteFood);

    m_tasteScroll->setVisible(!records.isEmpty());
    m_tasteEmpty->setVisible(records.isEmpty());
    if (records.isEmpty())
        return;

    m_tasteListLayout->addWidget(sectionHeader(Texts::StatsTasteFavorite));
    const FoodItem* favouriteFood = favourite.isEmpty() ? nullptr : FoodCatalog::find(favourite);
    if (favouriteFood)
        m_tasteListLayout->addWidget(
            makeTasteRow(favouriteFood, config->feedCount(favourite), feedsToLike(*favouriteFood), true));
    else
        m_tasteListLayout->addWidget(sectionHint(Texts::StatsTasteFavoriteHint));

    // Liked first, then the foods still being learnt; the favourite is in neither.
    const struct
    {
        const char* header;
        const char* hint;
        bool liked;
    } sections[] = {
        {Texts::StatsTasteLiked, Texts::StatsTasteLikedHint, true},
        {Texts::StatsTasteLearning, Texts::StatsTasteLearningHint, false},
    };
    for (const auto& section : sections) {
        m_tasteListLayout->addWidget(sectionHeader(section.header));
        bool any = false;
        for (const TasteRecord& record : records) {
            if (record.liked != section.liked || record.food->id == favourite)
                continue;
            m_tasteListLayout->addWidget(makeTasteRow(record.food, record.count, record.need, false));
            any = true;
        }
        if (!any)
            m_tasteListLayout->addWidget(sectionHint(section.hint));
    }
}
