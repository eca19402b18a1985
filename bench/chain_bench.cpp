// SPDX-License-Identifier: MIT
// The calculation chain of one run, in the program's order, for the
// readings 450 m, 1013.25 hPa, 18.5 °C, 65 %.
#include "engine.h"

#include <benchmark/benchmark.h>

namespace {

// Each pass runs the engine's operations once, handing intermediate results on: saturation
// pressure and deficit give the vapour pressure, which the dew point and humidities need. Results
// that no later call takes go to DoNotOptimize, so their calculation is kept.
void CalculationChain(benchmark::State& state)
{
    engine e{};
    float h = 450.0f, p = 1013.25f, t = 18.5f, relF = 65.0f;
    for (auto _ : state) {
        // The compiler must assume that the four inputs may have changed here, so it cannot fold
        // the chain into constants or move it out of the loop.
        benchmark::DoNotOptimize(h);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(t);
        benchmark::DoNotOptimize(relF);
        const float pO = e.pOrt(h, p);
        const float LD = e.LDichte(pO, t);
        const float tK = e.tKelvin(t);
        const float pS = e.pSatt(t, tK);
        const float Sd = e.saettDef(pS, relF);
        benchmark::DoNotOptimize(e.TauPunkt2(t, relF));
        const float pD = e.pDampf(pS, Sd);
        benchmark::DoNotOptimize(e.TauPunkt(pD));
        const float spezF1 = e.spezFeuchte1(pD, pO);
        benchmark::DoNotOptimize(e.spezFeuchte2(spezF1, LD));
        const float saettF1 = e.saettFeuchte1(spezF1, relF);
        benchmark::DoNotOptimize(e.saettFeuchte2(saettF1, LD));
        benchmark::DoNotOptimize(e.aequTemp(t, pD));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CalculationChain);

}  // namespace
