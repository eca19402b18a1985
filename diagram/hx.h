// SPDX-License-Identifier: MIT
// Mollier's h,x diagram of moist air as SVG markup, for the page and for
// the README's figure: the curves of equal relative humidity drawn by the
// engine's own operations, and one reading's state and dew point on it.
#ifndef FEUMAT_HX_H
#define FEUMAT_HX_H

#include <iosfwd>

// Writes the diagram for the pressure at the place pO (hPa), with the
// state of the reading: air temperature t (°C), relative humidity relF (%),
// the report's vapour pressure pD (hPa) and dew point TP (°C). Only these
// numbers, and what the engine makes of them, go into the markup.
//
// Horizontal: the water content x = 622 e / (p - e) in g/kg, 0 to 30 by
// default. Vertical: Mollier's oblique ordinate y = h - r0 x (kJ/kg), with
// the isotherms from -20 to 50 °C by default, bent into the fog isotherms
// right of the saturation curve. The range grows, to at most 100 g/kg and
// from -50 to 100 °C, to hold the state and its dew point. A state that is
// not finite or lies beyond those limits is not drawn, and a sentence
// names the cause; so does a pressure that is not a positive finite
// number, without which there are no curves of equal humidity.
void writeHx(std::ostream& out, float pO, float t, float relF, float pD, float TP);

#endif
