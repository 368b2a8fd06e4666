// Ratios to the copy benchmark of the same run. A display or file reporter wrapped in
// TSameRunRatios sees every run with the counter x_floor: its processor time per iteration
// divided by that of BM_CopyWindowPixels measured in this very run (one copy of the demo
// window's pixels), so that figures from a busy or a different machine still compare. Runs
// that arrive before the copy has been measured are held back until it has. The peers (other
// toolkits drawing the demo window, BM_Peer...) also get x_expose and x_repaint: their time
// divided by the same run's BM_ExposeDemoWindow (the window shown again, as their toolkits do
// on an expose) and BM_RepaintDemoWindow (every pixel of it made again).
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

class TSameRunRatios : public benchmark::BenchmarkReporter {
 public:
  // noteTheCopy: end the output with a line naming the copy's time, for a reader; a file
  // reporter leaves it out, so that its file stays in its format.
  explicit TSameRunRatios(std::unique_ptr<benchmark::BenchmarkReporter> inner, bool noteTheCopy = true);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // Seconds per copy in this run (the median of its repetitions), 0 until it has been measured.
  double CopySeconds() const { return CopySeconds_; }

 private:
  void Forward(std::vector<Run> runs);
  void AddRatio(Run& run) const;

  std::unique_ptr<benchmark::BenchmarkReporter> Inner_;
  bool NoteTheCopy_;
  std::vector<double> CopyRepetitions_;
  std::map<std::string, double> CopyAggregates_;  // by aggregate name: mean, median
  double CopySeconds_ = 0;
  bool CopyDone_ = false;
  std::vector<std::vector<Run>> Waiting_;
  // Seconds per iteration of the benchmarks the peers are set against, their repetitions, by
  // the counter the ratio goes into.
  std::map<std::string, std::vector<double>> PeerReferences_;
};

// The filter to run: the user's, with the copy benchmark added to a positive one so that the
// ratios always have their reference.
std::string FilterWithCopy(const std::string& filter);

}  // namespace bench
