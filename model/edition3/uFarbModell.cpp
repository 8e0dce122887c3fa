/*
 * Stores reduced components, then notifies the one listener, if bound, on every setRGB call.
 */
#include "uFarbModell.h"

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
    // Comes last, so a listener that reads the colour back gets the new components.
    if (OnAenderung) {
        farbe::trace("OnAenderung");
        OnAenderung();
    }
}
