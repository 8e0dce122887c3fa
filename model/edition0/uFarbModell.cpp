/*
 * Keeps a colour as three components reduced on entry, and works out the packed value, complement
 * and HTML code afresh on each request.
 */
#include "uFarbModell.h"

#include "conversions.h"
#include "farbe_common.h"

// Starts white: the packed value is 0xFFFFFF, its complement 0.
TFarbe::TFarbe() : rot(255), blau(255), gruen(255) {}

std::int32_t TFarbe::getFarbe() const { return farbe::packBySum(rot, gruen, blau); }

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    rot = farbe::reduce(r);
    gruen = farbe::reduce(g);
    blau = farbe::reduce(b);
}

std::string TFarbe::getHTML() const
{
    std::string html = "#";
    html += conversions::toHex(rot, 2);
    html += conversions::toHex(gruen, 2);
    html += conversions::toHex(blau, 2);
    return html;
}

std::int32_t TFarbe::getKomplement() const { return farbe::complement(getFarbe()); }
