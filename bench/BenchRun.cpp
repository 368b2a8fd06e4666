/*
 * Runs the chosen benchmarks with the display reporter, and the file reporter if one is wanted,
 * each inside its own TSameRunRatios. The display reporter and the filter depend on flags the
 * library has parsed, so both come after Initialize. The ratio descriptions are registered before
 * the run, whose reporters write the context first.
 */
#include "bench/BenchRun.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

namespace bench {
namespace {

// The value of --NAME=VALUE among the arguments, the last one given, or fallback.
std::string_view FlagValue(int argc, char** argv, std::string_view flag, std::string_view fallback) {
  // The equals sign must follow the name directly, so --benchmark_out does not match
  // --benchmark_out_format=csv, where an underscore follows.
  for (int i = argc - 1; i >= 1; --i)
    if (std::string_view arg = argv[i]; arg.starts_with(flag) && arg.substr(flag.size()).starts_with('='))
      return arg.substr(flag.size() + 1);
  return fallback;
}

// The reporter --benchmark_out_format names, json (the library's default), console or csv;
// none without --benchmark_out, which the library then insists on.
std::unique_ptr<benchmark::BenchmarkReporter> FileReporter(int argc, char** argv) {
  if (FlagValue(argc, argv, "--benchmark_out", "").empty()) return nullptr;
  const std::string_view format = FlagValue(argc, argv, "--benchmark_out_format", "json");
  if (format == "console") return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
  if (format == "csv") {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
  }
  return std::make_unique<benchmark::JSONReporter>();
}

}  // namespace

int RunWithSameRunRatios(int argc, char** argv, const std::vector<TRelativeRatio>& relatives) {
  // Must precede Initialize, which removes the flags it recognizes from argv.
  auto file = FileReporter(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  DescribeRatios(relatives);
  TSameRunRatios display(std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()),
                         relatives);
  // A filter such as Hover gains the copy's exact name as an alternative, so the reference still
  // runs.
  const std::string filter = FilterWithCopy(benchmark::GetBenchmarkFilter());
  if (file) {
    TSameRunRatios toFile(std::move(file), relatives);
    benchmark::RunSpecifiedBenchmarks(&display, &toFile, filter);
  } else {
    benchmark::RunSpecifiedBenchmarks(&display, filter);
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
