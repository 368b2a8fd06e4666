// Ratios to the copy benchmark of the same run. A display or file reporter wrapped in
// TSameRunRatios sees every run with the counter x_floor: its processor time per iteration
// divided by that of BM_CopyWindowPixels measured in this very run (one copy of the demo
// window's pixels), so that figures from a busy or a different machine still compare. Runs
// that arrive before the copy has been measured are held back until it has. Some runs carry
// further ratios to another benchmark of the same run (TRelativeRatio): the peers (other
// toolkits drawing the demo window) their time over the expose and the full repaint of it.
// Every ratio is a counter, so a JSON or CSV reporter writes it as a field of its run; a
// counter that is not a number (the spread of a count that is always zero) is left out,
// since JSON cannot hold it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr const char* CopyBenchmarkName = "BM_CopyWindowPixels";
inline constexpr const char* RepaintBenchmarkName = "BM_RepaintDemoWindow";
inline constexpr const char* ExposeBenchmarkName = "BM_ExposeDemoWindow";
inline constexpr std::string_view PeerPrefix = "BM_Peer";

// The counter Counter on every run whose name begins with Subjects: its processor time per
// iteration over that of the benchmark Reference in the same run (the median of its
// repetitions), which runs before them.
struct TRelativeRatio {
  std::string Counter;
  std::string Reference;
  std::string Subjects;
  std::string Description;  // for the run's context: what the ratio says
};

// The peers of the demo window against its expose (x_expose) and its full repaint (x_repaint).
std::vector<TRelativeRatio> PeerRatios();

class TSameRunRatios : public benchmark::BenchmarkReporter {
 public:
  TSameRunRatios(std::unique_ptr<benchmark::BenchmarkReporter> inner, std::vector<TRelativeRatio> relatives);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Seconds per copy in this run (the median of its repetitions), 0 until it has been measured.
  double CopySeconds() const { return CopySeconds_; }

 private:
  void Forward(std::vector<Run> runs);
  void AddRatio(Run& run) const;
  void AddRelativeRatios(Run& run);

  std::unique_ptr<benchmark::BenchmarkReporter> Inner_;
  std::vector<TRelativeRatio> Relatives_;
  std::vector<double> CopyRepetitions_;
  std::map<std::string, double> CopyAggregates_;  // by aggregate name: mean, median
  double CopySeconds_ = 0;
  bool CopyDone_ = false;
  std::vector<std::vector<Run>> Waiting_;
  // Seconds per iteration of each reference benchmark's repetitions, by its name.
  std::map<std::string, std::vector<double>> ReferenceSeconds_;
};

// The filter to run: the user's, with the copy benchmark added to a positive one so that the
// ratios always have their reference.
std::string FilterWithCopy(const std::string& filter);

// What x_floor and the relative ratios mean, as entries of the run's context (the "context"
// object of the JSON output, lines at the head of the console's): called before the run.
void DescribeRatios(const std::vector<TRelativeRatio>& relatives);

}  // namespace bench
