/*
 * Stores components unreduced, then calls the bound listeners in slot order, passing itself as
 * sender.
 */
#include "uFarbModell.h"

TFarbe::TFarbe() : rot(255), blau(255), gruen(255) {}

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    rot = r;
    gruen = g;
    blau = b;
    if (OnAenderung1)
        OnAenderung1(this);
    if (OnAenderung2)
        OnAenderung2(this);
}
