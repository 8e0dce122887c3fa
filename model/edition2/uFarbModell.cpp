/*
 * Stores reduced components and packs them on request; 256 is stored as 0, -1 stays -1.
 */
#include "uFarbModell.h"

#include "farbe_common.h"

TFarbe::TFarbe() : rot(255), blau(255), gruen(255) {}

std::int32_t TFarbe::getFarbe() const { return farbe::packBySum(rot, gruen, blau); }

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    rot = farbe::reduce(r);
    gruen = farbe::reduce(g);
    blau = farbe::reduce(b);
}
