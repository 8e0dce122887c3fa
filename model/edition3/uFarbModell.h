#pragma once

#include "boundcallback.h"
#include "modeltrace.h"

#include <cstdint>

// A colour that tells one listener of every change, changed or not.
class TFarbe {
public:
    TFarbe() = default;
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    std::int32_t getFarbe() const;
    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    std::int32_t getRot() const
    {
        return farbe::answer(__func__, rot, farbe::Answer::Component);
    }
    std::int32_t getGruen() const
    {
        return farbe::answer(__func__, gruen, farbe::Answer::Component);
    }
    std::int32_t getBlau() const
    {
        return farbe::answer(__func__, blau, farbe::Answer::Component);
    }

    farbe::BoundCallback<> OnAenderung;

private:
    std::int32_t rot = 255;
    std::int32_t blau = 255;
    std::int32_t gruen = 255;
};
