#pragma once

#include "boundcallback.h"

#include <cstdint>

// A colour shared by two windows: unreduced public components and two listener slots, each
// told of every change with the model as sender, slot 1 first.
class TFarbe {
public:
    using TNotifyEvent = farbe::BoundCallback<TFarbe* /*Sender*/>;

    TFarbe();
    TFarbe(const TFarbe&) = delete;
    TFarbe& operator=(const TFarbe&) = delete;

    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);

    std::int32_t rot;
    std::int32_t blau;
    std::int32_t gruen;
    TNotifyEvent OnAenderung1;
    TNotifyEvent OnAenderung2;
};
