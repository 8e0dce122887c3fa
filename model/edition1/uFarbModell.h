#pragma once

#include <cstdint>

// The colour of the additive mixer: reduced components and one getter for each.
class TFarbe {
public:
    TFarbe() = default;
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    std::int32_t getRot() const { return rot; }
    std::int32_t getGruen() const { return gruen; }
    std::int32_t getBlau() const { return blau; }

private:
    std::int32_t rot = 255;
    std::int32_t blau = 255;
    std::int32_t gruen = 255;
};
