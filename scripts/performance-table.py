#!/usr/bin/env python3
"""Runs the benchmarks behind docs/performance.md and prints its table.

    scripts/performance-table.py [BUILD_DIR] [--repetitions N]

BUILD_DIR is a Release build (default build/release). Each row is the ratio
of a path to its limit, both measured in the same run of one benchmark
program (wall-clock medians of N repetitions, default 3). The repetitions
of a program's benchmarks run interleaved in random order, so that a slow
spell of the machine falls on a path and its limit alike.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

# (row, program, path benchmark, limit benchmark, goal)
ROWS = [
    ("replace-all without confirmation in the window, 100,000 questions, "
     "vs the core editor", "qt_replace_all_bench",
     "BM_ReplaceAllInWindow", "BM_ReplaceAllInCoreEditor", 1.3),
    ("`LoadSource`, 100,000 questions, vs a plain read", "source_file_bench",
     "BM_LoadSource", "BM_PlainReadOfSource", 4.0),
    ("`SaveSource`, 100,000 questions, vs a plain safe write",
     "source_file_bench", "BM_SaveSource", "BM_PlainSafeWriteOfSource", 1.5),
    ("`make`, 32,000 questions, in process, vs a plain safe write",
     "quiz_data_bench", "BM_MakeInProcess",
     "BM_PlainSafeWriteOfQuizDataSize", 1.3),
    ("quiz data parse, 32,000 questions, vs a plain read", "quiz_data_bench",
     "BM_ParseQuizData", "BM_PlainReadOfQuizData", 4.0),
    ("`*.QT?` import, 100,000 questions, vs a plain read",
     "source_file_bench", "BM_ImportText", "BM_PlainReadOfText", 4.0),
    ("UTF-8 import vs code page 932 import of the same questions",
     "source_file_bench", "BM_ImportUtf8Text", "BM_ImportText", 2.0),
    ("editor start with 100,000 questions vs an empty Qt window",
     "qt_editor_start_bench", "BM_StartEditorWith100000Questions",
     "BM_StartEmptyQtWindow", 1.4),
    ("editor start with 100,000 questions vs a window showing a line of "
     "Japanese text", "qt_editor_start_bench",
     "BM_StartEditorWith100000Questions", "BM_StartQtWindowWithJapaneseText",
     None),
    ("paste, 100,000 vs 10,000 questions (linear: 10)", "clipboard_bench",
     "BM_Paste/100000", "BM_Paste/10000", None),
]
MEMORY = ("memory holding 100,000 questions vs the file size",
          "source_file_bench", "BM_MemoryHeldAfterLoad", 1.5)


def run(build, program, filters, repetitions):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as scratch:
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        env["XDG_CONFIG_HOME"] = os.path.join(scratch, "config")
        out = subprocess.run(
            [os.path.join(build, "bench", program),
             "--benchmark_filter=^(" + "|".join(filters) + ")$",
             "--benchmark_repetitions=%d" % repetitions,
             "--benchmark_enable_random_interleaving=true",
             "--benchmark_format=json"],
            env=env, check=True, capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            results[b["run_name"]] = b
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()
    programs = {}
    for _, program, path, limit, _ in ROWS:
        programs.setdefault(program, set()).update({path, limit})
    programs[MEMORY[1]].add(MEMORY[2])
    results = {}
    for program, names in programs.items():
        print("running", program, file=sys.stderr)
        results.update(run(args.build, program, sorted(names),
                           args.repetitions))
    print("| path | time | limit | ratio | goal |")
    print("|---|---|---|---|---|")
    for row, _, path, limit, goal in ROWS:
        p, l = results[path], results[limit]
        ratio = p["real_time"] / l["real_time"]
        print("| %s | %.1f %s | %.1f %s | %.2f× | %s |" % (
            row, p["real_time"], p["time_unit"], l["real_time"],
            l["time_unit"], ratio, "≤ %.1f×" % goal if goal else "—"))
    m = results[MEMORY[2]]
    print("| %s | | | %.2f× | ≤ %.1f× |" % (MEMORY[0],
                                            m["held_per_file_byte"],
                                            MEMORY[3]))


if __name__ == "__main__":
    main()
