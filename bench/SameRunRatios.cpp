#include "bench/SameRunRatios.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace bench {
namespace {

bool IsCopy(const benchmark::BenchmarkReporter::Run& run) {
  return run.run_name.function_name == CopyBenchmarkName;
}

// Processor time: on a machine shared with other work, wall time mostly measures the waits.
double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
  return run.iterations > 0 ? run.cpu_accumulated_time / static_cast<double>(run.iterations) : 0.0;
}

// The vector is taken by value, so sorting leaves the caller's order alone. {3, 1, 2} gives 2 and
// {1, 2, 3, 10} gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// A coefficient of variation of a count that is always zero is 0 / 0; no JSON holds it.
void DropCountersThatAreNoNumber(benchmark::BenchmarkReporter::Run& run) {
  std::erase_if(run.counters, [](const auto& entry) { return !std::isfinite(entry.second.value); });
}

}  // namespace

std::vector<TRelativeRatio> PeerRatios() {
  const std::string subjects(PeerPrefix);
  return {
      {"x_expose", ExposeBenchmarkName, subjects,
       std::string("a peer's processor time per iteration / that of ") + ExposeBenchmarkName + " in this run"},
      {"x_repaint", RepaintBenchmarkName, subjects,
       std::string("a peer's processor time per iteration / that of ") + RepaintBenchmarkName + " in this run"},
  };
}

TSameRunRatios::TSameRunRatios(std::unique_ptr<benchmark::BenchmarkReporter> inner,
                               std::vector<TRelativeRatio> relatives)
    : Inner_(std::move(inner)), Relatives_(std::move(relatives)) {}

bool TSameRunRatios::ReportContext(const Context& context) {
  // The library sets the streams on the outer reporter, so the inner one must get them here,
  // before it writes anything.
  Inner_->SetOutputStream(&GetOutputStream());
  Inner_->SetErrorStream(&GetErrorStream());
  return Inner_->ReportContext(context);
}

void TSameRunRatios::ReportRuns(const std::vector<Run>& runs) {
  if (runs.empty()) return;
  if (IsCopy(runs.front())) {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration)
        CopyRepetitions_.push_back(SecondsPerIteration(run));
      else
        CopyAggregates_[run.aggregate_name] = SecondsPerIteration(run);
    }
    // If every copy run failed, CopySeconds_ stays 0 and the other batches wait until Finalize.
    if (!CopyRepetitions_.empty())
      CopySeconds_ = Median(CopyRepetitions_);
    else if (const auto it = CopyAggregates_.find("median"); it != CopyAggregates_.end())
      CopySeconds_ = it->second;  // only the aggregates are reported
    // The copy's family ends with its aggregates, or with its one run when there is no
    // repetition.
    const bool familyDone = runs.back().run_type == Run::RT_Aggregate || runs.back().repetitions <= 1;
    Forward(runs);
    // With five repetitions the library reports the five runs first and their aggregates in a
    // second batch, which is the one that releases the held batches, in the order they came.
    if (familyDone && CopySeconds_ > 0 && !CopyDone_) {
      CopyDone_ = true;
      for (std::vector<Run>& held : Waiting_) Forward(std::move(held));
      Waiting_.clear();
    }
    return;
  }
  if (!CopyDone_) {
    Waiting_.push_back(runs);
    return;
  }
  Forward(runs);
}

void TSameRunRatios::Finalize() {
  for (std::vector<Run>& held : Waiting_) Forward(std::move(held));
  Waiting_.clear();
  // A line of text belongs to the console's table only: the JSON and CSV documents carry the
  // copy's time in its own run and the meaning of x_floor in their context.
  const bool console = dynamic_cast<benchmark::ConsoleReporter*>(Inner_.get()) != nullptr;
  if (CopySeconds_ <= 0)
    GetErrorStream() << CopyBenchmarkName << " did not run: no x_floor ratios\n";
  else if (console)
    GetOutputStream() << "x_floor: time per iteration / " << CopyBenchmarkName << " of this run ("
                      << CopySeconds_ * 1e9 << " ns per copy)\n";
  Inner_->Finalize();
}

void TSameRunRatios::Forward(std::vector<Run> runs) {
  for (Run& run : runs) {
    AddRatio(run);
    AddRelativeRatios(run);
    DropCountersThatAreNoNumber(run);
  }
  Inner_->ReportRuns(runs);
}

void TSameRunRatios::AddRatio(Run& run) const {
  if (CopySeconds_ <= 0 || run.error_occurred) return;
  double reference = CopySeconds_;
  if (run.run_type == Run::RT_Aggregate) {
    // Spreads (stddev, cv) have no ratio; a mean or median is set against the copy's own.
    if (run.aggregate_unit != benchmark::StatisticUnit::kTime || run.aggregate_name == "stddev") return;
    // A mean is divided by the copy's mean when one was reported, otherwise by CopySeconds_: 6 ms
    // against 2 ms gives 3.
    if (const auto it = CopyAggregates_.find(run.aggregate_name); it != CopyAggregates_.end()) reference = it->second;
  }
  run.counters["x_floor"] = benchmark::Counter(SecondsPerIteration(run) / reference);
}

void TSameRunRatios::AddRelativeRatios(Run& run) {
  if (run.error_occurred) return;
  const bool iteration = run.run_type == Run::RT_Iteration;
  if (!iteration && run.aggregate_name != "median" && run.aggregate_name != "mean") return;
  for (const TRelativeRatio& ratio : Relatives_) {
    if (run.run_name.function_name == ratio.Reference) {
      std::vector<double>& seconds = ReferenceSeconds_[ratio.Reference];
      if (iteration)
        seconds.push_back(SecondsPerIteration(run));
      else if (run.aggregate_name == "median" && seconds.empty())
        seconds.push_back(SecondsPerIteration(run));  // only the aggregates are reported
    }
    if (!run.run_name.function_name.starts_with(ratio.Subjects)) continue;
    const auto reference = ReferenceSeconds_.find(ratio.Reference);
    if (reference != ReferenceSeconds_.end() && !reference->second.empty())
      run.counters[ratio.Counter] = benchmark::Counter(SecondsPerIteration(run) / Median(reference->second));
  }
}

std::string FilterWithCopy(const std::string& filter) {
  // The empty test must precede front(). A '-' negates a filter only in first place, so nothing
  // may be put before it. BM_Paint becomes ^BM_CopyWindowPixels$|BM_Paint.
  if (filter.empty() || filter == "." || filter == "all" || filter.front() == '-') return filter;
  return std::string("^") + CopyBenchmarkName + "$|" + filter;
}

void DescribeRatios(const std::vector<TRelativeRatio>& relatives) {
  benchmark::AddCustomContext("x_floor", std::string("processor time per iteration / that of ") + CopyBenchmarkName +
                                             " in this run");
  for (const TRelativeRatio& ratio : relatives) benchmark::AddCustomContext(ratio.Counter, ratio.Description);
}

}  // namespace bench
