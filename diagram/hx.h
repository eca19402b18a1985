// SPDX-License-Identifier: MIT
// Mollier's h,x diagram of moist air as SVG markup, for the page and for
// the README's figure: the curves of equal relative humidity drawn by the
// engine's own operations, and one reading's state and dew point on it.
#ifndef FEUMAT_HX_H
#define FEUMAT_HX_H

#include "compare.h"

#include <iosfwd>

// Writes the diagram for the room's air (see hx::Room): the pressure at the
// place pO (hPa), the state of the reading, air temperature t (°C) and
// relative humidity relF (%), with the report's vapour pressure pD (hPa)
// and dew point TP (°C). Beside it, where given (see hx::Others), the
// surface: the room's air cooled or warmed to its temperature, with its
// relative humidity there; and the outside air with its dew point and an
// arrow to its state at the room's temperature. Only these numbers, and
// what the engine makes of them, go into the markup.
//
// Horizontal: the water content x = 622 e / (p - e) in g/kg, 0 to 30 by
// default. Vertical: Mollier's oblique ordinate y = h - r0 x (kJ/kg), with
// the isotherms from -20 to 50 °C by default, bent into the fog isotherms
// right of the saturation curve. The range grows, to at most 100 g/kg and
// from -50 to 100 °C, to hold all the points; for dry or cold air the x
// axis ends sooner, so that no point with x > 0 stands within 8 % of the
// width of x = 0, and the isotherms end within 40 K of the points (a room
// at 10 °C or warmer keeps -20 to 50 °C). A state that is not finite
// or lies beyond those limits is not drawn, and a sentence names the cause;
// so does a pressure that is not a positive finite number, without which
// there are no curves of equal humidity. So is any other point, and the
// description says why.
void writeHx(std::ostream& out, const hx::Room& room, const hx::Others& others);
// The same with the air treatment's steps drawn after the state: each a
// point #schritt-N joined to the one before by an arrow (class "prozess").
namespace hx {
struct Treatment;
}
void writeHx(std::ostream& out, const hx::Room& room, const hx::Others& others,
             const hx::Treatment& treatment);

namespace hx {
struct Series;
}
// Writes the diagram of a measurement series (see hx::makeSeriesChart).
void writeSeriesHx(std::ostream& out, const hx::Series& series);

#endif
