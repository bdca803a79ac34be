// pertasa-bench: measures the game against its budgets.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "apps/bench/bench.h"

namespace pertasa::bench {

namespace {

// Keeps a table of benchmarks by name, which Benchmark constructors fill before main starts and
// main then runs in whole or in part. The map is a local static, so it exists at the first
// registration, whichever source file is initialised first. An exception from a benchmark ends the
// run with exit code 1.
std::map<std::string, void (*)()>& benchmarks() {
    static std::map<std::string, void (*)()> byName;
    return byName;
}

}  // namespace

Benchmark::Benchmark(std::string_view name, void (*run)()) {
    // emplace keeps the first entry, so a second benchmark of the same name would not run.
    benchmarks().emplace(name, run);
}

void report(std::string_view name, double value) {
    std::cout << fmt::format("{} {:.5g}", name, value) << std::endl;
}

double percentile(std::vector<double> samples, double fraction) {
    std::ranges::sort(samples);
    // Picks the nearest sample without interpolating: of 300 samples at 0.99, 0.99 * 299 = 296.01
    // gives index 296.
    return samples.at(static_cast<std::size_t>(std::lround(fraction * static_cast<double>(samples.size() - 1))));
}

}  // namespace pertasa::bench

int main(int argc, char** argv) try {
    const auto& all = pertasa::bench::benchmarks();
    std::vector<std::string> wanted;

    CLI::App app("Prints Pertasa's benchmarks as \"name value\" lines.");
    app.add_option("names", wanted, "The benchmarks to run (default: all)")->check(CLI::IsMember(all));
    CLI11_PARSE(app, argc, argv);

    for (const auto& [name, run] : all) {
        // The order is that of the map, by name, and a name given twice still runs once.
        if (wanted.empty() || std::ranges::count(wanted, name) > 0) run();
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "pertasa-bench: " << error.what() << '\n';
    return 1;
}
