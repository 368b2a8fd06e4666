#!/usr/bin/env python3
"""Runs a benchmark program briefly with --benchmark_format=json and --benchmark_out and reads
both documents as a JSON tool does: strict JSON (no NaN or Infinity), every benchmark run with
its x_floor ratio, the context saying what the ratios mean, and the ratios named with
--ratio NAME:PREFIX on the runs whose names begin with PREFIX.

    check_bench_json.py PROGRAM --filter REGEX [--ratio x_glass:BM_Qt...] [--no-skips] [--scratch DIR]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def strict_constant(name):
    raise ValueError("%s is not JSON" % name)


def check_document(text, where, ratios, skips_fail=False):
    problems = []
    try:
        document = json.loads(text, parse_constant=strict_constant)
    except ValueError as error:
        return ["%s: not JSON: %s" % (where, error)]
    context = document.get("context", {})
    for counter in ["x_floor"] + [name for name, _ in ratios]:
        if not context.get(counter):
            problems.append("%s: the context does not say what %s is" % (where, counter))
    runs = document.get("benchmarks", [])
    if not runs:
        problems.append("%s: no benchmark ran" % where)
    for run in runs:
        name = run.get("name", "?")
        if run.get("error_occurred"):
            if skips_fail:
                problems.append("%s: %s did not run: %s" % (where, name, run.get("error_message", "?")))
            continue
        spread = run.get("run_type") == "aggregate" and run.get("aggregate_name") in ("stddev", "cv")
        if not spread and not isinstance(run.get("x_floor"), float):
            problems.append("%s: %s has no x_floor" % (where, name))
        for counter, prefix in ratios:
            if name.startswith(prefix) and not spread and not isinstance(run.get(counter), float):
                problems.append("%s: %s has no %s" % (where, name, counter))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--filter", required=True)
    parser.add_argument("--ratio", action="append", default=[], help="COUNTER:PREFIX")
    parser.add_argument("--no-skips", action="store_true", help="a benchmark that skipped itself is a failure")
    args = parser.parse_args()
    ratios = [tuple(item.split(":", 1)) for item in args.ratio]
    with tempfile.TemporaryDirectory() as scratch:
        out_file = os.path.join(scratch, "out.json")
        # Two repetitions: the aggregates (mean, median, stddev, cv) are written too, and the
        # spread of a count that never changes is 0 / 0.
        result = subprocess.run([args.program, "--benchmark_filter=" + args.filter, "--benchmark_min_time=0.001",
                                 "--benchmark_repetitions=2", "--benchmark_format=json",
                                 "--benchmark_out=" + out_file], capture_output=True, text=True, timeout=600)
        if result.returncode != 0:
            print("%s exited with %d:\n%s" % (args.program, result.returncode, result.stderr), file=sys.stderr)
            return 1
        with open(out_file) as written:
            problems = (check_document(result.stdout, "standard output", ratios, args.no_skips)
                        + check_document(written.read(), "--benchmark_out", ratios, args.no_skips))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
