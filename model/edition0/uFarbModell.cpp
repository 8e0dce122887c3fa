#include "uFarbModell.h"

#include "conversions.h"
#include "farbe_common.h"
#include "modeltrace.h"

std::int32_t TFarbe::getFarbe() const
{
    return farbe::answer(__func__, farbe::packBySum(rot, gruen, blau), farbe::Answer::Packed);
}

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    farbe::trace("setRGB", r, g, b);
    rot = farbe::reduce(r);
    gruen = farbe::reduce(g);
    blau = farbe::reduce(b);
    farbe::traceHolds(rot, gruen, blau);
}

std::string TFarbe::getHTML() const
{
    std::string html = "#";
    html += conversions::toHex(rot, 2);
    html += conversions::toHex(gruen, 2);
    html += conversions::toHex(blau, 2);
    return farbe::answer(__func__, html);
}

// Works from the components, not through getFarbe, so that a watcher hears one answer.
std::int32_t TFarbe::getKomplement() const
{
    return farbe::answer(__func__, farbe::complement(farbe::packBySum(rot, gruen, blau)),
                         farbe::Answer::Packed);
}
