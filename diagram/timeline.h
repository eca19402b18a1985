// SPDX-License-Identifier: MIT
// A series over time: temperature with the dew point, and relative
// humidity, in two panels on one time axis.
#ifndef FEUMAT_TIMELINE_H
#define FEUMAT_TIMELINE_H

#include "series.h"

#include <iosfwd>

namespace hx {

// The time chart as SVG, <svg id="reihe-zeit">: a path for t
// (data-groesse="t"), one for the report's dew point in the same panel
// (data-groesse="td", dashed, broken where a reading has none) and one for
// relative humidity (data-groesse="phi"), each broken at each gap; with
// more readings than columns, each column of the drawing keeps its minimum
// and maximum, so that no peak is lost; dashed lines at 60, 70 and 80 %
// (data-grenze); German dates on the time axis. Nothing for a series
// without times.
void writeTimeline(std::ostream& out, const Series& series);

}  // namespace hx

#endif
