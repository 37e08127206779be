#pragma once

// The line each benchmark program ends with, one per figure, which scripts/bench collects:
//   FIGURE <figure name>: <value> <unit> | floor <floor name>: <value> <unit> | ratio <r>x (goal <=
//   <g>x)

#include <cstdio>
#include <string>

namespace Benchmarks {

inline void printFigure(const std::string &figure, double value, const std::string &floorName,
                        double floorValue, const std::string &unit, double goal) {
    const double ratio = floorValue > 0 ? value / floorValue : 0;
    std::printf("FIGURE %s: %.2f %s | floor %s: %.2f %s | ratio %.2fx (goal <= %gx)\n",
                figure.c_str(), value, unit.c_str(), floorName.c_str(), floorValue, unit.c_str(),
                ratio, goal);
    std::fflush(stdout);
}

} // namespace Benchmarks
