#include "Plant.h"
void PlantRig::draw(QPainter&, const Pose&) const {}
