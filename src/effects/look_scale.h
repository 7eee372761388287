// Looks drawn at another size: every length of a look (the fields the field
// description marks as lengths: widths, distances, sizes, depths, margins,
// an extrusion's camera) multiplied by one factor, so that a look drawn over
// shapes scaled by that factor looks the same, only larger or smaller.
// Fractions of the shape, angles, colours and the one-pixel grain of noise
// and marble are not lengths and stay.
//
// This is not CEffectSettings::Scale, which scales only what the renderers
// themselves draw at another resolution (a star's size and rays, a shadow's
// offset, a bevel's size).
#pragma once

#include <cstdint>

class CEffectSettings;

// Scales the lengths of every object of the list, and of the lists the
// objects hold (branches, tags, backgrounds). A background may be passed as
// a list of its own.
void ScaleLookLengths(CEffectSettings* list, float factor);

// A whole-unit length scaled: the nearest whole number to length x factor,
// saturated to the int32 range (0 for a product that is not a number).
std::int32_t ScaledWholeLength(std::int32_t length, float factor);
