// SPDX-License-Identifier: MIT
// The moist-air relations of the h,x diagram, in one place for the chart,
// the comparisons, the series and the air treatment: the water content of
// vapour at a partial pressure, Mollier's enthalpy and oblique ordinate,
// and the fog isotherm. Double precision throughout; the saturation
// pressures they are fed come from the engine.
#ifndef FEUMAT_PHYSICS_H
#define FEUMAT_PHYSICS_H

namespace hx {

// Mollier's chart with the constants of German textbooks and the common
// printed charts (Baehr and Kabelac, Thermodynamik; Recknagel, Taschenbuch
// für Heizung und Klimatechnik).
constexpr double kCpAir = 1.006;    // kJ/(kg K), dry air at constant pressure
constexpr double kCpVapour = 1.86;  // kJ/(kg K), water vapour at constant pressure
constexpr double kCWater = 4.19;    // kJ/(kg K), liquid water: the droplets of fog
constexpr double kR0 = 2501.0;      // kJ/kg, heat of vaporisation of water at 0 °C
constexpr double kPerGram = 0.001;  // kg/g: x is in g/kg, the formulas take kg/kg
// 1000 times the ratio of the molar masses of water and dry air
// (18.015 / 28.96), g/kg; the engine's specific humidity has 0.622 * 1000.
constexpr double kEpsilon = 622.0;
// The gas constant of dry air, J/(kg K): 8.314462 J/(mol K) / 28.9647 g/mol
// (DIN 1343, the standard atmosphere).
constexpr double kRAir = 287.05;

// Water content x, g water per kg dry air, of vapour at partial pressure e
// in moist air at total pressure p (both hPa): x = 622 e / (p - e). Valid
// for 0 <= e < p; the report's specific humidity is 622 e / p instead.
double waterContent(double e, double p);

// Mollier's oblique ordinate, kJ/kg, at water content x (g/kg) and
// temperature t (°C), for unsaturated air: the specific enthalpy per kg of
// dry air, h = 1.006 t + x (2501 + 1.86 t) / 1000, less r0 x, so that the
// isotherms run almost level: y = h - r0 x = 1.006 t + 0.00186 x t.
double ordinate(double x, double t);
double enthalpy(double x, double t);

// In fog, of the total water x only the saturation content xs is vapour;
// the rest, x - xs, is liquid at the air's temperature:
// h = h(xs, t) + (x - xs) 4.19 t / 1000. Its ordinate falls along the fog
// isotherm, nearly as steeply as an isenthalp: y = h - r0 x.
double fogEnthalpy(double x, double xs, double t);
double fogOrdinate(double x, double xs, double t);

}  // namespace hx

#endif
