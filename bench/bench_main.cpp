#include <benchmark/benchmark.h>

#include <clocale>

#include "bench/bench_app.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    vantrel::bench::KeepArgs(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
