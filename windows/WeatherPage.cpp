#include "windows/WeatherPage.h"

#include "windows/SettingsRows.h"

#include "content/WeatherManager.h"
#include "core/Texts.h"
#include "windows/WindowsTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using Texts::text;

namespace {

constexpr int kRefreshLockMs = 8000;

const QString kLocationOff = QStringLiteral("color: #bbb; font-size: 12px; padding: 4px 0;");
const QString kLocationFound = QStringLiteral("color: #2ecc71; font-size: 12px; padding: 4px 0; font-weight: bold;");
const QString kLocationPending = QStringLiteral("color: #e67e22; font-size: 12px; padding: 4px 0;");
const QString kLocationFailed = QStringLiteral("color: #e74c3c; font-size: 12px; padding: 4px 0;");
const QString kWeatherNormal = QStringLiteral(
    "color: #333; font-size: 13px; background: #f0f8ff; border: 1px solid #d0e8f8; border-radius: 8px; padding: 12px;");
const QString kWeatherError = QStringLiteral(
    "color: #e74c3c; font-size: 12px; background: #fff5f5; border: 1px solid #fdd; border-radius: 8px; padding: 12px;");

QLabel* wrappedLabel(const QString& shown, const QString& sheet)
{
    QLabel* label = SettingsRows::plainLabel(shown, sheet);
    label->setWordWrap(true);
    return label;
}

void showLocation(QLabel* line, const QString& shown, const QString& sheet)
{
    line->setText(shown);
    line->setStyleSheet(sheet);
}

// A district picked from the built-in tables has no province.
QString districtText(const DistrictInfo& district)
{
    QStringList parts{district.province, district.city, district.name};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" - "));
}

// An item of the all-cities list carries its whole district.
constexpr int kDistrictRole = Qt::UserRole + 1;

QString weatherText(const WeatherData& weather)
{
    if (!weather.valid)
        return text(Texts::SettingsWeatherNoData);
    const QString time = weather.obsTime.left(16).replace(QLatin1Char('T'), QLatin1Char(' '));
    // One arg() per line, so a "%2" in the service's words cannot take the next number's place.
    return text(Texts::SettingsWeatherNow)
               .arg(weather.text, QString::number(weather.temp), QString::number(weather.feelsLike)) +
           QLatin1Char('\n') +
           text(Texts::SettingsWeatherWind)
               .arg(weather.windDir, weather.windScale, QString::number(weather.humidity)) +
           QLatin1Char('\n') + text(Texts::SettingsWeatherTime).arg(time);
}

} // namespace

WeatherPage::WeatherPage(QWidget* parent)
    : QWidget(parent)
    , m_weather(Core::WeatherManager::instance())
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* enable = new QCheckBox(text(Texts::SettingsWeatherEnable));
    enable->setCursor(Qt::PointingHandCursor);
    enable->setChecked(m_weather->isEnabled());
    layout->addWidget(enable);

    m_location = wrappedLabel(QString(), QString());
    m_location->setObjectName(QStringLiteral("weatherLocation"));
    layout->addWidget(m_location);
    updateLocationLabel();

    layout->addWidget(buildDistrictRow());
    fillDistrictCombo();

    m_box = wrappedLabel(text(Texts::SettingsWeatherNoData), kWeatherNormal);
    m_box->setObjectName(QStringLiteral("weatherBox"));
    layout->addWidget(m_box);
    updateWeatherBox(m_weather->currentWeather());

    layout->addWidget(buildRefreshRow());
    QLabel* note = wrappedLabel(text(Texts::SettingsWeatherNote), QStringLiteral("color: #aaa; font-size: 10px; padding: 4px 0;"));
    layout->addWidget(note);
    layout->addStretch();

    connect(enable, &QCheckBox::toggled, enable, [this](bool on) {
        m_weather->setEnabled(on);
        updateLocationLabel();
    });
    connectService();
}

QWidget* WeatherPage::buildDistrictRow()
{
    auto* districtRow = new QWidget;
    auto* districtLayout = new QHBoxLayout(districtRow);
    districtLayout->setContentsMargins(0, 0, 0, 0);
    districtLayout->addWidget(new QLabel(text(Texts::SettingsWeatherDistrict) + QStringLiteral(": ")));
    m_districts = new QComboBox;
    m_districts->setObjectName(QStringLiteral("weatherDistricts"));
    m_districts->setEditable(true);
    m_districts->setInsertPolicy(QComboBox::NoInsert);
    m_districts->completer()->setFilterMode(Qt::MatchContains);
    m_districts->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_districts->setMinimumWidth(200);
    m_districts->setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid #ddd; border-radius: 8px; padding: 4px 8px; font-size: 12px; }"));
    districtLayout->addWidget(m_districts, 1);
    connect(m_districts, QOverload<int>::of(&QComboBox::currentIndexChanged), m_districts, [this](int index) {
        if (index < 0)
            return;
        if (const QVariant own = m_districts->itemData(index, kDistrictRole); own.isValid()) {
            const DistrictInfo picked = own.value<DistrictInfo>();
            m_weather->setDistrict(picked.id, picked.name, picked.city, picked.province);
            return;
        }
        const DistrictInfo current = m_weather->currentDistrict();
        m_weather->setDistrict(m_districts->itemData(index).toString(), m_districts->itemText(index), current.city,
                               current.province);
    });
    return districtRow;
}

QWidget* WeatherPage::buildRefreshRow()
{
    auto* refreshRow = new QWidget;
    auto* refreshLayout = new QHBoxLayout(refreshRow);
    refreshLayout->setContentsMargins(0, 0, 0, 0);
    auto* refresh = new QPushButton(text(Texts::SettingsWeatherRefresh));
    refresh->setObjectName(QStringLiteral("weatherRefresh"));
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 8px; padding: 6px 16px; color: #fff; background: #409eff;"
        " font-weight: bold; }QPushButton:hover { background: #66b1ff; }QPushButton:disabled { background: #ccc; }"));
    refreshLayout->addWidget(refresh);
    refreshLayout->addWidget(new QLabel(text(Texts::SettingsWeatherAuto)));
    refreshLayout->addStretch();

    auto* unlock = new QTimer(refresh);
    unlock->setSingleShot(true);
    unlock->setInterval(kRefreshLockMs);
    connect(unlock, &QTimer::timeout, refresh, [refresh] { refresh->setEnabled(true); });
    connect(refresh, &QPushButton::clicked, refresh, [this, refresh, unlock] {
        refresh->setEnabled(false);
        showLocation(m_location, text(Texts::SettingsWeatherLocating), kLocationPending);
        m_weather->refresh();
        unlock->start();
    });
    return refreshRow;
}

void WeatherPage::connectService()
{
    connect(m_weather, &Core::WeatherManager::locationReady, this, &WeatherPage::showFoundDistrict);
    // The reading the service announces is its current one.
    connect(m_weather, &Core::WeatherManager::weatherUpdated, this, [this](const WeatherData& data) {
        showFoundDistrict();
        updateWeatherBox(data);
    });
    connect(m_weather, &Core::WeatherManager::districtListReady, this, &WeatherPage::fillDistrictCombo);
    connect(m_weather, &Core::WeatherManager::weatherError, this, [this](const QString& message) {
        showLocation(m_location, text(Texts::SettingsWeatherLocateFailed), kLocationFailed);
        m_box->setText(text(Texts::SettingsWeatherFailed).arg(message));
        m_box->setStyleSheet(kWeatherError);
    });
    connect(m_weather, &Core::WeatherManager::locationFailed, this,
            [this] { showLocation(m_location, text(Texts::SettingsWeatherLocateFailed), kLocationFailed); });
}

void WeatherPage::updateLocationLabel()
{
    if (!m_weather->isEnabled())
        showLocation(m_location, text(Texts::SettingsWeatherOff), kLocationOff);
    else if (m_weather->hasDistrict())
        showLocation(m_location, districtText(m_weather->currentDistrict()), kLocationFound);
    else
        showLocation(m_location, text(Texts::SettingsWeatherLocating), kLocationPending);
}

void WeatherPage::showFoundDistrict()
{
    if (m_weather->hasDistrict())
        showLocation(m_location, districtText(m_weather->currentDistrict()), kLocationFound);
}

void WeatherPage::fillDistrictCombo()
{
    const QSignalBlocker quiet(m_districts);
    m_districts->clear();
    const QStringList names = m_weather->districtNames();
    const QStringList ids = m_weather->districtIds();
    for (int i = 0; i < names.size() && i < ids.size(); ++i)
        m_districts->addItem(names.at(i), ids.at(i));
    // No city found: the user names the place by hand, from every city the tables know.
    if (ids.isEmpty()) {
        for (const DistrictInfo& district : Core::WeatherManager::builtInDistricts()) {
            m_districts->addItem(district.city + QStringLiteral(" · ") + district.name, district.id);
            m_districts->setItemData(m_districts->count() - 1, QVariant::fromValue(district), kDistrictRole);
        }
    }
    m_districts->setCurrentIndex(m_weather->hasDistrict() ? m_districts->findData(m_weather->currentDistrict().id)
                                                          : -1);
}

void WeatherPage::updateWeatherBox(const WeatherData& data)
{
    m_box->setText(weatherText(data));
    m_box->setStyleSheet(kWeatherNormal);
}
