#pragma once

#include <cstdint>

// The leanest colour: it only knows its packed value; the window works out the rest.
class TFarbe {
public:
    TFarbe();
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    std::int32_t getFarbe() const;
    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);

private:
    std::int32_t rot;
    std::int32_t blau;
    std::int32_t gruen;
};
