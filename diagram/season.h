// SPDX-License-Identifier: MIT
// A series over time: the seconds each reading stands for, and from them
// the hours at or above 60, 70 and 80 %, the time-weighted means, the
// times of the extremes, the gaps, the longest damp stretch, the daily
// range and the months.
#ifndef FEUMAT_SEASON_H
#define FEUMAT_SEASON_H

#include "series.h"

#include <iosfwd>
#include <vector>

namespace hx {

// Each reading stands for the time until the next one, at most twice the
// median interval (of the intervals above zero); the last one for one
// median interval. An interval longer than three times the median is a
// gap. Without times (or with fewer than two readings) every reading
// stands for 1 and `timed` is false.
struct Coverage {
    bool timed = false;
    double step = 0;              // the median interval, s
    std::vector<double> seconds;  // for each reading
};

Coverage coverageOf(const Series& series);

// The median of values (of an even count the mean of the two middle
// ones), by selection, which reorders them; at least one value.
double median(std::vector<double>& values);

// The year and month (1 to 12) of a time in seconds since 2000, read from
// isoTime's text without the C library's number parsing (small in the
// page).
struct YearMonth {
    long year;
    int month;
};
YearMonth yearMonthOf(double seconds);

// Whether the interval after reading i is a gap.
bool gapAfter(const Series& series, const Coverage& c, std::size_t i);

// The summary's part over time, as HTML: the time-weighted means, the
// hours and shares of the covered time at or above 60, 70 and 80 %, the
// first times of the extremes, the longest stretch at or above 80 %, the
// gaps, the daily range of relative humidity and the table of the months.
// Without times only the means, with every reading counted once; returns
// whether the series has times.
bool writeSeason(std::ostream& out, const Series& series);

}  // namespace hx

#endif
