#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace pertasa::bench {

/// Registers a benchmark. Define one at namespace scope; it prints its figures with `report`.
struct Benchmark {
    Benchmark(std::string_view name, void (*run)());
};

/// Prints one "name value" line. A figure's floor, measured in the same run, is named NAME_floor.
void report(std::string_view name, double value);
/// The value that this fraction of the samples do not exceed.
double percentile(std::vector<double> samples, double fraction);

template <class Work>
double millisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace pertasa::bench
