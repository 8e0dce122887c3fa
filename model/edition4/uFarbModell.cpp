#include "uFarbModell.h"

#include "modeltrace.h"

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    farbe::trace("setRGB", r, g, b);
    rot = r;
    gruen = g;
    blau = b;
    farbe::traceHolds(rot, gruen, blau);
    if (OnAenderung1) {
        farbe::trace("OnAenderung1");
        OnAenderung1(this);
    }
    if (OnAenderung2) {
        farbe::trace("OnAenderung2");
        OnAenderung2(this);
    }
}
