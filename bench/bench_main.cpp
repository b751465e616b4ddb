// Runs every benchmark; the program fails when one of them reports an
// error, so that a broken benchmark fails the smoke run instead of passing
// with a line in its output.
#include <benchmark/benchmark.h>

#include <clocale>
#include <vector>

#include "bench/bench_app.h"

namespace {

// Hands every report to the reporter the flags chose, counting the errors.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) errors_ += run.error_occurred ? 1 : 0;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int Errors() const { return errors_; }

private:
    benchmark::BenchmarkReporter* shown_;  // the library's own, not ours to delete
    int errors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    vantrel::bench::KeepArgs(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Errors() == 0 ? 0 : 1;
}
