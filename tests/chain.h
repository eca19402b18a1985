// SPDX-License-Identifier: MIT
// The chain of engine operations of one run, called in the program's order
// with each result fed into the later calls, for tests that need all
// fifteen results of a reading without starting the program.
#ifndef FEUMAT_TESTS_CHAIN_H
#define FEUMAT_TESTS_CHAIN_H

#include "engine.h"

// The results of one run, the operations called in the program's order.
struct Results {
    float pO, LD, tK, pS, Sd, pD, dru, TP, TP2, spezF1, spezF2, feu2, saettF1, saettF2, aequT;
};

inline Results calculate(float h, float p, float t, float relF)
{
    engine e{};
    Results r{};
    r.pO = e.pOrt(h, p);
    r.LD = e.LDichte(r.pO, t);
    r.tK = e.tKelvin(t);
    r.pS = e.pSatt(t, r.tK);
    r.Sd = e.saettDef(r.pS, relF);
    r.TP2 = e.TauPunkt2(t, relF);
    r.pD = e.pDampf(r.pS, r.Sd);
    r.dru = e._dru;
    r.TP = e.TauPunkt(r.pD);
    r.spezF1 = e.spezFeuchte1(r.pD, r.pO);
    r.spezF2 = e.spezFeuchte2(r.spezF1, r.LD);
    r.feu2 = e._feu2;
    r.saettF1 = e.saettFeuchte1(r.spezF1, relF);
    r.saettF2 = e.saettFeuchte2(r.saettF1, r.LD);
    r.aequT = e.aequTemp(t, r.pD);
    return r;
}

#endif
