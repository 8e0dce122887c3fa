/*
 * Reduces each component before storing it, reporting the raw arguments first and the stored
 * values afterwards.
 */
#include "uFarbModell.h"

#include "farbe_common.h"
#include "modeltrace.h"

void TFarbe::setRGB(std::int32_t r, std::int32_t g, std::int32_t b)
{
    farbe::trace("setRGB", r, g, b);
    rot = farbe::reduce(r);
    gruen = farbe::reduce(g);
    blau = farbe::reduce(b);
    farbe::traceHolds(rot, gruen, blau);
}
