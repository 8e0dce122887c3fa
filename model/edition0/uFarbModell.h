#pragma once

#include <cstdint>
#include <string>

// The colour of the first program: reduced components, packed value, complement and HTML code.
class TFarbe {
public:
    TFarbe();
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    std::int32_t getFarbe() const;
    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    std::string getHTML() const;
    std::int32_t getKomplement() const;

private:
    std::int32_t rot;
    std::int32_t blau;
    std::int32_t gruen;
};
