#pragma once

#include <cstdint>

// The colour of the additive mixer: reduced components and one getter for each.
class TFarbe {
public:
    TFarbe();
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    std::int32_t getRot() const;
    std::int32_t getGruen() const;
    std::int32_t getBlau() const;

private:
    std::int32_t rot;
    std::int32_t blau;
    std::int32_t gruen;
};
