#pragma once

#include "pets/PetServices.h"

#include <QObject>

class QTimer;
struct FoodItem;

namespace Desktop {

class PetConfig;
class PetHousehold;
class PetView;

// A plant's growth and care: the growth stage its care count reaches, the growth frame its age and
// fertiliser show, the minute check for a new frame, and watering and fertilising.
class PetPlants : public QObject, public PetPlantsService
{
    Q_OBJECT
public:
    PetPlants(PetView& view, PetHousehold& household, QObject* parent);

    // A character was loaded: its care count picks the growth stage and with it the sprite folder,
    // and its age the frame its resting picture shows.
    void loadGrowth(PetConfig& config);
    int growthStage() const { return m_growthStage; }
    bool hasGrowthFrame() const { return m_hasGrowthFrame; }
    int growthFrame() const { return m_growthFrame; }

    // The minute check for a new frame runs while the character has one.
    void armGrowthTimer();
    // How long until the next minute check; -1 without one.
    int growthCheckLeftMs() const;
    // Reloads the character when its age has reached another frame.
    void checkGrowthFrame();

    void waterPlant() override;
    void feedPlant(const FoodItem& food);
    // Counts care and adds growth; the frame it leads to, -1 when it does not apply. A new frame
    // shows after `revealDelayMs`, or at once for 0.
    int addPlantCare(int count, double days, int revealDelayMs);
    // How long until a new frame shows; -1 without one waiting.
    int revealLeftMs() const;

private:
    int computeGrowthFrame() const;
    QString spriteDirForStage(const PetConfig& config) const;
    void revealGrowthFrame();
    void holdSceneForCare();
    void spawnPlantSparkle(int kind);

    PetView& m_view;
    PetHousehold& m_household;
    int m_growthStage = 1;
    bool m_hasGrowthFrame = false;
    int m_growthFrame = 0;
    QTimer* m_growthTimer = nullptr;
    QTimer* m_growthRevealTimer = nullptr;
};

} // namespace Desktop
