// SPDX-License-Identifier: MIT
// Air treatment on Mollier's h,x diagram: a chain of up to four steps
// after the room's state (heating, cooling with condensate, humidifying
// with steam or with water, mixing with a second air), each a straight
// line on the chart, with the power and the water for a volume flow. The
// water content and the enthalpy balance over the dry air.
#ifndef FEUMAT_TREATMENT_H
#define FEUMAT_TREATMENT_H

#include "compare.h"

#include <cstddef>
#include <iosfwd>

namespace hx {

enum class StepKind { heat, cool, steam, water, mix };

// A step as typed: its target temperature t (°C) for heating and cooling;
// its target relative humidity phi (%) for humidifying; for mixing the
// second air's t and phi, and its share of the mixed volume flow (%).
struct StepInput {
    StepKind kind;
    float t, phi, share;
};

constexpr std::size_t kChainSteps = 4;  // at most, after the state

// The chain, and the volume flow of the air entering step 1 (m³/h) where
// `flow` is set.
struct Treatment {
    StepInput steps[kChainSteps];
    std::size_t count;
    bool flow;
    float volume;
};

// A state of the air: temperature t (°C), water content x (g/kg), its
// enthalpy per kg dry air h (kJ/kg), relative humidity phi (%), vapour
// pressure e (hPa); in fog, phi is 100 and `liquid` (g/kg) is the water
// beyond the saturation content.
struct Air {
    double t, x, h, phi, e, liquid;
    bool fog;
};

// A step's result: the air leaving it, its changes, the dry-air mass flow
// after it (kg/h), its power (kW) and water (kg/h) where a volume flow is
// given; for a mix the second air and its dry-air mass flow. A refused
// step carries why (see Refusal) and the field it belongs to ("t", "phi",
// "anteil"), and the chain ends there.
enum class Refusal { none, range, warmer, colder, saturating, drier, secondPhi, share, unreachable };

struct Step {
    StepInput input;
    Air air, second;
    double dh, dx, mass, secondMass, power, water;
    Refusal refusal;
    const char* field;
};

struct Process {
    double p;  // hPa
    Air start;
    double mass;  // the dry-air mass flow entering step 1, kg/h
    bool flow;
    float volume;
    Step steps[kChainSteps];  // up to the first refused one
    std::size_t count;
    bool treatable;  // the state is one: a finite state at a valid pressure
};

Process treat(const Room& room, const Treatment& treatment);

// The process's section of the page, as HTML markup (see writeComparison).
void writeProcess(std::ostream& out, const Process& process);

}  // namespace hx

#endif
