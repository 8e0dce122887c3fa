// The operations of this edition of the model, wrapped for the probe.
#include "wraps.h"

LORVAN_MODEL_CLASS("TFarbe")
LORVAN_WRAP_CONSTRUCTOR(_ZN6TFarbeC1Ev)
LORVAN_WRAP_SETTER(_ZN6TFarbe6setRGBEiii, "rot", "gruen", "blau")
LORVAN_WRAP_QUESTION(_ZNK6TFarbe8getFarbeEv, Packed)
