// The weather page: the weather link's switch, where the user is taken to be, the district and the
// current weather, all from the weather service and its signals. Every text from the service is
// shown as plain text.
#include "windows/SettingsPanel.h"

#include "content/WeatherManager.h"
#include "core/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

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

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel* plainLabel(const QString& shown, const QString& sheet)
{
    auto* label = new QLabel(shown);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(sheet);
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

void SettingsPanel::buildWeatherPage(QWidget* page)
{
    Core::WeatherManager* weather = Core::WeatherManager::instance();
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(12);

    auto* enable = new QCheckBox(text(Texts::SettingsWeatherEnable));
    enable->setCursor(Qt::PointingHandCursor);
    enable->setChecked(weather->isEnabled());
    layout->addWidget(enable);

    QLabel* location = plainLabel(QString(), QString());
    location->setObjectName(QStringLiteral("weatherLocation"));
    layout->addWidget(location);
    const auto updateLocationLabel = [weather, location] {
        if (!weather->isEnabled())
            showLocation(location, text(Texts::SettingsWeatherOff), kLocationOff);
        else if (weather->hasDistrict())
            showLocation(location, districtText(weather->currentDistrict()), kLocationFound);
        else
            showLocation(location, text(Texts::SettingsWeatherLocating), kLocationPending);
    };
    const auto showFoundDistrict = [weather, location] {
        if (weather->hasDistrict())
            showLocation(location, districtText(weather->currentDistrict()), kLocationFound);
    };
    updateLocationLabel();

    auto* districtRow = new QWidget;
    auto* districtLayout = new QHBoxLayout(districtRow);
    districtLayout->setContentsMargins(0, 0, 0, 0);
    districtLayout->addWidget(new QLabel(text(Texts::SettingsWeatherDistrict) + QStringLiteral(": ")));
    auto* districts = new QComboBox;
    districts->setObjectName(QStringLiteral("weatherDistricts"));
    districts->setEditable(true);
    districts->setInsertPolicy(QComboBox::NoInsert);
    districts->completer()->setFilterMode(Qt::MatchContains);
    districts->completer()->setCompletionMode(QCompleter::PopupCompletion);
    districts->setMinimumWidth(200);
    districts->setStyleSheet(
        QStringLiteral("QComboBox { border: 1px solid #ddd; border-radius: 8px; padding: 4px 8px; font-size: 12px; }"));
    districtLayout->addWidget(districts, 1);
    layout->addWidget(districtRow);
    const auto fillDistrictCombo = [weather, districts] {
        const QSignalBlocker quiet(districts);
        districts->clear();
        const QStringList names = weather->districtNames();
        const QStringList ids = weather->districtIds();
        for (int i = 0; i < names.size() && i < ids.size(); ++i)
            districts->addItem(names.at(i), ids.at(i));
        // No city found: the user names the place by hand, from every city the tables know.
        if (ids.isEmpty()) {
            for (const DistrictInfo& district : Core::WeatherManager::builtInDistricts()) {
                districts->addItem(district.city + QStringLiteral(" · ") + district.name, district.id);
                districts->setItemData(districts->count() - 1, QVariant::fromValue(district), kDistrictRole);
            }
        }
        districts->setCurrentIndex(weather->hasDistrict() ? districts->findData(weather->currentDistrict().id) : -1);
    };
    fillDistrictCombo();

    QLabel* box = plainLabel(text(Texts::SettingsWeatherNoData), kWeatherNormal);
    box->setObjectName(QStringLiteral("weatherBox"));
    layout->addWidget(box);
    const auto updateWeatherBox = [box](const WeatherData& data) {
        box->setText(weatherText(data));
        box->setStyleSheet(kWeatherNormal);
    };
    updateWeatherBox(weather->currentWeather());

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
    layout->addWidget(refreshRow);

    QLabel* note = plainLabel(text(Texts::SettingsWeatherNote), QStringLiteral("color: #aaa; font-size: 10px; padding: 4px 0;"));
    layout->addWidget(note);
    layout->addStretch();

    connect(enable, &QCheckBox::toggled, enable, [weather, updateLocationLabel](bool on) {
        weather->setEnabled(on);
        updateLocationLabel();
    });
    connect(districts, QOverload<int>::of(&QComboBox::currentIndexChanged), districts, [weather, districts](int index) {
        if (index < 0)
            return;
        if (const QVariant own = districts->itemData(index, kDistrictRole); own.isValid()) {
            const DistrictInfo picked = own.value<DistrictInfo>();
            weather->setDistrict(picked.id, picked.name, picked.city, picked.province);
            return;
        }
        const DistrictInfo current = weather->currentDistrict();
        weather->setDistrict(districts->itemData(index).toString(), districts->itemText(index), current.city,
                             current.province);
    });
    auto* unlock = new QTimer(refresh);
    unlock->setSingleShot(true);
    unlock->setInterval(kRefreshLockMs);
    connect(unlock, &QTimer::timeout, refresh, [refresh] { refresh->setEnabled(true); });
    connect(refresh, &QPushButton::clicked, refresh, [weather, refresh, location, unlock] {
        refresh->setEnabled(false);
        showLocation(location, text(Texts::SettingsWeatherLocating), kLocationPending);
        weather->refresh();
        unlock->start();
    });

    connect(weather, &Core::WeatherManager::locationReady, this, showFoundDistrict);
    // The reading the service announces is its current one.
    connect(weather, &Core::WeatherManager::weatherUpdated, this,
            [showFoundDistrict, updateWeatherBox](const WeatherData& data) {
                showFoundDistrict();
                updateWeatherBox(data);
            });
    connect(weather, &Core::WeatherManager::districtListReady, this, fillDistrictCombo);
    connect(weather, &Core::WeatherManager::weatherError, this, [location, box](const QString& message) {
        showLocation(location, text(Texts::SettingsWeatherLocateFailed), kLocationFailed);
        box->setText(text(Texts::SettingsWeatherFailed).arg(message));
        box->setStyleSheet(kWeatherError);
    });
    connect(weather, &Core::WeatherManager::locationFailed, this,
            [location] { showLocation(location, text(Texts::SettingsWeatherLocateFailed), kLocationFailed); });
}
