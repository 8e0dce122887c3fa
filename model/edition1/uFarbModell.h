#pragma once

#include "modeltrace.h"

#include <cstdint>

// The colour of the additive mixer: reduced components and one getter for each.
class TFarbe {
public:
    TFarbe() = default;
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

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

private:
    std::int32_t rot = 255;
    std::int32_t blau = 255;
    std::int32_t gruen = 255;
};
