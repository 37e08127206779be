#pragma once

// What every benchmark program prints at the end of its run, one line per figure, each beside
// the floor it is judged against, both measured in the same run; scripts/bench collects them:
//   FIGURE <name>: <value> <unit> | floor <floor name>: <value> <unit> | ratio <r>x (goal <= <g>x)
// A goal that is a fixed time rather than a multiple of the floor is given as that time; the
// line then carries the ratio it allows against this run's floor and the time as a note:
//   ... | ratio <r>x (goal <= <g>x, <time> <unit>)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Benchmarks {

// The median wall time of `runs` runs of `work`, in milliseconds; `prepare` runs untimed
// before each.
template<class Prepare, class Work>
double medianMilliseconds(int runs, Prepare &&prepare, Work &&work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template<class Work>
double medianMilliseconds(int runs, Work &&work) {
    return medianMilliseconds(
        runs, [] {}, work);
}

inline void printFigure(std::string_view name, double value, std::string_view unit,
                        std::string_view floorName, double floorValue, double goal,
                        std::string_view note = {}) {
    const std::string noted = note.empty() ? std::string() : ", " + std::string(note);
    std::printf("FIGURE %.*s: %.2f %.*s | floor %.*s: %.2f %.*s | ratio %.2fx (goal <= %gx%s)\n",
                static_cast<int>(name.size()), name.data(), value, static_cast<int>(unit.size()),
                unit.data(), static_cast<int>(floorName.size()), floorName.data(), floorValue,
                static_cast<int>(unit.size()), unit.data(),
                floorValue > 0 ? value / floorValue : 0.0, goal, noted.c_str());
    std::fflush(stdout);
}

// A figure whose goal is at most `goalValue` (in the figure's unit), printed beside the floor
// with the ratio that time allows against it.
inline void printFigureWithin(std::string_view name, double value, std::string_view unit,
                              std::string_view floorName, double floorValue, double goalValue) {
    char note[64];
    std::snprintf(note, sizeof note, "%g %.*s", goalValue, static_cast<int>(unit.size()),
                  unit.data());
    printFigure(name, value, unit, floorName, floorValue,
                floorValue > 0 ? goalValue / floorValue : 0.0, note);
}

// The resident memory of this process, in MiB.
inline double residentMebibytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

} // namespace Benchmarks
