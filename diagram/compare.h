// SPDX-License-Identifier: MIT
// Comparisons of the room's air with a cold surface and with the outside
// air, as one reads them on Mollier's h,x diagram: each is a vertical move
// at constant water content. The room's air is cooled to the surface's
// temperature; the outside air is warmed or cooled to the room's.
#ifndef FEUMAT_COMPARE_H
#define FEUMAT_COMPARE_H

#include <iosfwd>
#include <string>

namespace hx {

// The room's air as the report has it: the pressure at the place pO (hPa),
// the readings t (°C) and relF (%), and the results pS (saturation
// pressure, hPa), pD (vapour pressure, hPa), TP (dew point, °C) and spezF2
// (water per cubic metre, g/m³).
struct Room {
    float pO, t, relF, pS, pD, TP, spezF2;
};

// Readings beside the room's, each optional: the temperature of the
// coldest inner surface (°C), and the outside air's temperature (°C) and
// relative humidity (%), at the same place and so the same pressure.
struct Others {
    bool wall;
    float tWall;
    bool outside;
    float tOut, relFOut;
};

// The surface humidity rule of German building physics (minimum thermal
// insulation of buildings): mould is a risk from 80 % relative humidity at
// the inner surface on; at 100 %, the surface at or below the dew point,
// water condenses on it.
constexpr double kMouldPhi = 80;          // %
constexpr double kCondensationPhi = 100;  // %

// Airing changes a room's moisture only when the outside air's water
// content differs from the room's by more than this: about what a ±3 %
// hygrometer cannot tell apart at room temperature.
constexpr double kAiringMargin = 0.5;  // g/kg

enum class WallVerdict { none, noRisk, mould, condensation };
enum class AiringVerdict { none, dries, wets, hardly };

struct Wall {
    float t;              // the surface's temperature, °C
    double phi;           // the room's air at the surface, %
    WallVerdict verdict;  // none where phi is not a finite number
    float tMin;           // the lowest surface temperature without mould risk, °C; NaN if none
    int tMinBeyond;       // -1: below kTMinLow, +1: above kTMinHigh, 0: tMin or none at all
    double condensed;     // water that falls out at phi >= 100 %: x above the saturation content, g/kg
};

struct Outside {
    float t, relF;          // its readings
    float pD;               // its vapour pressure, hPa
    double x, xRoom;        // water content 622 e / (p - e), g/kg
    float gm3, gm3Room;     // water per cubic metre, g/m³, as the report has it
    float dew;              // its dew point as the report gives it, °C
    double phiRoom;         // its relative humidity at the room's temperature, %
    AiringVerdict verdict;  // none where either water content is not finite
    bool condensation;      // its dew point at or above the room's or the surface's temperature
    double condensedRoom;   // water that falls out at the room's temperature, g/kg, as Wall::condensed
};

struct Comparison {
    Room room;
    Others others;
    Wall wall;        // when others.wall
    Outside outside;  // when others.outside
};

// The search range of Wall::tMin, °C.
constexpr double kTMinLow = -100;
constexpr double kTMinHigh = 200;

Comparison compare(const Room& room, const Others& others);

// The comparison's section of the page, as HTML markup: fixed German
// sentences and numbers, each number in an element with data-groesse and
// data-wert; nothing of what was typed but the numbers read from it.
void writeComparison(std::ostream& out, const Comparison& comparison);

// The answer at a glance, as HTML markup: the room's state, its dew point
// and each verdict of the comparison in short words, with a symbol and a
// tone from the same table as the section's sentences. The readings the
// page got in fog (above 100 %) are named. With a process of air
// treatment, the air at the end of its chain.
struct Process;
void writeAnswer(std::ostream& out, const Comparison& comparison, const Process* process = nullptr);

// The verdicts as sentences, for the page and the diagram's description.
std::string wallVerdictText(WallVerdict verdict);
std::string airingVerdictText(AiringVerdict verdict);

// The surface humidity as the page and the diagram show it: one decimal,
// rounded down, so that the number never reaches a threshold the exact
// value has not (79.97 % is "79,9", not "80,0", and no mould risk).
std::string phiText(double phi);

// A relative humidity with its unit, as the page and the diagram write it:
// at 100 % or more, where water condenses, "100 % – Tauwasser fällt aus"
// and the water that falls out (g/kg), never a number above 100. A
// no-break space keeps each number with its unit.
std::string humidityText(double phi, double condensed);

}  // namespace hx

#endif
