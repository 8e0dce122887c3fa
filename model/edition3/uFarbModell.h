#pragma once

#include "boundcallback.h"

#include <cstdint>

// A colour that tells one listener of every change, changed or not.
class TFarbe {
public:
    TFarbe();
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    std::int32_t getFarbe() const;
    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    std::int32_t getRot() const;
    std::int32_t getGruen() const;
    std::int32_t getBlau() const;

    farbe::BoundCallback<> OnAenderung;

private:
    std::int32_t rot;
    std::int32_t blau;
    std::int32_t gruen;
};
