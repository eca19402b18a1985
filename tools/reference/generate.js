// SPDX-License-Identifier: MIT
// Writes the reference table of moist-air properties that the accuracy test
// holds the calculator's results against: PsychroLib 1.1.1 (ASHRAE Handbook
// - Fundamentals 2017, ch. 1), SI units.
//
// Rows: the grid -10..40 °C in steps of 5 at 10, 50, 90 and 100 % relative
// humidity, at 1013.25 hPa and altitude 0; then the standard atmosphere at
// 0, 500, 1000, 2000 and 3000 m (scaled to 1013.25 hPa at sea level) at
// 15 °C and 50 %. Every quantity is over liquid water, as the calculator's
// formulas are: PsychroLib switches to ice at 0.01 °C, so its over-water
// equation (ASHRAE eqn 6) is used directly below that, after checking that
// it is the very function the library applies above.
//
// Usage: npm ci && npm run generate   (writes ../../tests/data/reference.csv)
'use strict';
const psychrolib = require('psychrolib');

psychrolib.SetUnitSystem(psychrolib.SI);

// ASHRAE 2017 ch. 1 eqn 6: saturation pressure over liquid water, Pa.
function satVapPresOverWater(tC) {
  const T = psychrolib.GetTKelvinFromTCelsius(tC);
  return Math.exp(-5.8002206E+03 / T + 1.3914993 - 4.8640239E-02 * T + 4.1764768E-05 * T * T
                  - 1.4452093E-08 * Math.pow(T, 3) + 6.5459673 * Math.log(T));
}

// Dew point over liquid water, °C: eqn 6 inverted by bisection.
function dewPointOverWater(pw) {
  let lo = -100, hi = 200;
  for (let i = 0; i < 200; i++) {
    const mid = (lo + hi) / 2;
    if (satVapPresOverWater(mid) < pw) lo = mid; else hi = mid;
  }
  return (lo + hi) / 2;
}

for (let t = 0.02; t <= 60; t += 0.37) {
  const a = satVapPresOverWater(t), b = psychrolib.GetSatVapPres(t);
  if (a !== b) throw new Error(`over-water formula differs from PsychroLib at ${t} °C`);
  const d = psychrolib.GetTDewPointFromVapPres(t, 0.5 * b);
  if (d > 0.01 && Math.abs(d - dewPointOverWater(0.5 * b)) > 0.001) {
    throw new Error(`dew point differs from PsychroLib at ${t} °C`);
  }
}

const header = ['altitude_m', 't_C', 'rh_pct', 'pressure_hPa', 'sat_vap_pres_hPa', 'vap_pres_hPa',
  'dew_point_C', 'specific_humidity_g_kg', 'vapour_density_g_m3', 'sat_specific_humidity_g_kg',
  'sat_vapour_density_g_m3', 'dry_air_density_kg_m3'];

function row(altitude, tC, rhPct) {
  const p = psychrolib.GetStandardAtmPressure(altitude) * 101325 / psychrolib.GetStandardAtmPressure(0);
  const pws = satVapPresOverWater(tC);
  const pw = pws * rhPct / 100;
  const q = (pwPa) => psychrolib.GetSpecificHumFromHumRatio(psychrolib.GetHumRatioFromVapPres(pwPa, p));
  // Water per cubic metre: moist-air density times the mass fraction of water.
  const rhoW = (pwPa) => psychrolib.GetMoistAirDensity(tC, psychrolib.GetHumRatioFromVapPres(pwPa, p), p) * q(pwPa);
  const values = [p / 100, pws / 100, pw / 100, dewPointOverWater(pw), 1000 * q(pw), 1000 * rhoW(pw),
    1000 * q(pws), 1000 * rhoW(pws), psychrolib.GetDryAirDensity(tC, p)];
  return [altitude, tC, rhPct, ...values.map((v) => v.toPrecision(8))].join(',');
}

const lines = [header.join(',')];
for (let t = -10; t <= 40; t += 5) {
  for (const rh of [10, 50, 90, 100]) lines.push(row(0, t, rh));
}
for (const h of [0, 500, 1000, 2000, 3000]) lines.push(row(h, 15, 50));
process.stdout.write(lines.join('\n') + '\n');
