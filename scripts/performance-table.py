#!/usr/bin/env python3
"""Runs the benchmarks behind docs/performance.md and prints its table.

    scripts/performance-table.py [BUILD_DIR] [--before BUILD_DIR]
                                 [--repetitions N]

BUILD_DIR is a Release build (default build/release). Each row is one
command's time at its large size against its budget, and its growth from
the small size (10,000 -> 100,000 questions; 3,276 -> 32,760 for the quiz
data; a caret move from 1,000): wall-clock medians of N repetitions
(default 3), run interleaved in random order. With --before, the same
benchmarks of a second build run in the same call, program by program
beside this build's, and the table gets a column for them.

The file benchmarks write under TMPDIR, which is set to /dev/shm when it is
there: the figures are then the program's own work, not the disk's sync.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

LINEAR = 11.0  # the most a cost may grow from the small size to the large

# (row, program, large benchmark, small benchmark or None, budget in ms)
ROWS = [
    ("load (`LoadSource`), 100,000 questions", "source_file_bench",
     "BM_LoadSource/100000", "BM_LoadSource/10000", 30),
    ("save (`SaveSource`), 100,000 questions", "source_file_bench",
     "BM_SaveSource/100000", "BM_SaveSource/10000", 30),
    ("  its floor: a plain safe write of the same bytes", "source_file_bench",
     "BM_PlainSafeWriteOfSource/100000", "BM_PlainSafeWriteOfSource/10000",
     None),
    ("`*.QT?` import, code page 932, 100,000 questions", "source_file_bench",
     "BM_ImportText/100000", "BM_ImportText/10000", 30),
    ("`*.QT?` import, UTF-8, 100,000 questions", "source_file_bench",
     "BM_ImportUtf8Text/100000", "BM_ImportUtf8Text/10000", 30),
    ("quiz data parse, 32,760 questions", "quiz_data_bench",
     "BM_ParseQuizData/32760", "BM_ParseQuizData/3276", 30),
    ("`make` in the process, 32,760 questions (load, names, write)",
     "quiz_data_bench", "BM_MakeInProcess/32760", "BM_MakeInProcess/3276", 30),
    ("  `vexlorm-cli make`, the whole program", "quiz_data_bench",
     "BM_CliMake/32760", "BM_CliMake/3276", None),
    ("set check (`FindSetProblems`), 100,000 questions", "proofreading_bench",
     "BM_FindSetProblems/100000", "BM_FindSetProblems/10000", 30),
]
for number, name in enumerate(
        ["CSV", "TSV", "XLSX", "GIFT", "Aiken", "Moodle XML", "web quiz"]):
    ROWS.append(("export, %s, 100,000 questions" % name, "exchange_bench",
                 "BM_ExportQuestions/100000/%d" % number,
                 "BM_ExportQuestions/10000/%d" % number, 30))
    if name == "XLSX":
        ROWS.append(("  its floor: the workbook's parts deflated at the "
                     "library's level", "exchange_bench",
                     "BM_DeflateOfWorkbookParts/100000",
                     "BM_DeflateOfWorkbookParts/10000", None))
    if name in ("CSV", "Moodle XML", "web quiz"):
        ROWS.append(("  its floor: a plain safe write of the same bytes",
                     "exchange_bench",
                     "BM_PlainSafeWriteOfExport/100000/%d" % number,
                     "BM_PlainSafeWriteOfExport/10000/%d" % number, None))
for bench, name in [
        ("BM_ReplaceAll", "replace-all over every question"),
        ("BM_ReplaceAllUndo", "undo of that replace-all"),
        ("BM_ReplaceAllRedo", "redo of it"),
        ("BM_SelectAllDelete", "select-all + delete"),
        ("BM_SelectAllDeleteUndo", "undo of that delete"),
        ("BM_SelectAllDeleteRedo", "redo of it"),
        ("BM_Paste", "paste of 30,000"),
        ("BM_PasteUndo", "undo of that paste"),
        ("BM_PasteRedo", "redo of it"),
        ("BM_FindNext", "find next, past every question")]:
    for by, how in [(0, "by key"), (1, "by click")]:
        ROWS.append(("window: %s, 100,000 questions, %s" % (name, how),
                     "qt_window_commands_bench", "%s/100000/%d" % (bench, by),
                     "%s/10000/%d" % (bench, by), 100))
ROWS += [
    ("window: Ctrl+End, 100,000 questions", "qt_window_commands_bench",
     "BM_CtrlEnd/100000", "BM_CtrlEnd/10000", 100),
    ("window: caret move (Down), 100,000 vs 1,000 questions",
     "qt_window_commands_bench", "BM_CaretDown/100000", "BM_CaretDown/1000",
     16),
]
# (row, program, path, reference, most times the reference, and ms more
# allowed on top: the with-file start also loads the file, whose own budget
# is the load's)
STARTS = [
    ("editor start to first paint, vs a plain Qt window showing a line of "
     "Japanese", "qt_editor_start_bench", "BM_StartEditorWithoutFile",
     "BM_StartQtWindowWithJapaneseText", 1.5, 0),
    ("editor start with a 100,000-question file to its first paint, vs the "
     "same plain window", "qt_editor_start_bench",
     "BM_StartEditorWith100000Questions", "BM_StartQtWindowWithJapaneseText",
     1.5, 30),
]
# (row, program, benchmark, counter, most)
COUNTERS = [
    ("memory: resident above an empty editor, per byte of a 100,000-question "
     "file", "qt_editor_start_bench", "BM_ResidentAboveEmptyEditor",
     "resident_per_file_byte", 1.5),
]


def plain_name(run_name):
    """A run's name without the parts Google Benchmark adds to it."""
    return re.sub(r"/(iterations:\d+|manual_time|real_time)", "", run_name)


def base_names():
    programs = {}
    for _, program, large, small, _ in ROWS:
        for name in (large, small):
            if name:
                programs.setdefault(program, set()).add(name.split("/")[0])
    for _, program, path, reference, _, _ in STARTS:
        programs.setdefault(program, set()).update({path, reference})
    for _, program, bench, _, _ in COUNTERS:
        programs.setdefault(program, set()).add(bench)
    return programs


def run(build, program, names, repetitions):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if os.path.isdir("/dev/shm"):
        env["TMPDIR"] = "/dev/shm"
    with tempfile.TemporaryDirectory() as scratch:
        runtime = os.path.join(scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime
        env["XDG_CONFIG_HOME"] = os.path.join(scratch, "config")
        out = subprocess.run(
            [os.path.join(build, "bench", program),
             "--benchmark_filter=^(" + "|".join(sorted(names)) + ")(/|$)",
             "--benchmark_repetitions=%d" % repetitions,
             "--benchmark_enable_random_interleaving=true",
             "--benchmark_format=json"],
            env=env, check=True, capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        # The median of the repetitions, or the one run there is.
        if b.get("aggregate_name") == "median" or repetitions == 1:
            results[plain_name(b["run_name"])] = b
    return results


def ms(result):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[result["time_unit"]]
    return result["real_time"] * scale


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--before")
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()
    builds = [("after", args.build)]
    if args.before:
        builds.insert(0, ("before", args.before))
    results = {label: {} for label, _ in builds}
    for program, names in base_names().items():
        for label, build in builds:
            print("running", program, "of", build, file=sys.stderr)
            results[label].update(run(build, program, names,
                                      args.repetitions))

    def figure(label, name):
        r = results[label].get(name)
        return "%.1f ms" % ms(r) if r else "—"

    before = "| before " if args.before else ""
    print("| command | time %s| budget | growth (≤ %.0f×) |" % (before, LINEAR))
    print("|---|---|%s---|---|" % ("---|" if args.before else ""))
    for row, _, large, small, budget in ROWS:
        after = results["after"].get(large)
        if not after:
            continue
        growth = "—"
        if small and results["after"].get(small) and ms(results["after"][small]):
            growth = "%.1f×" % (ms(after) / ms(results["after"][small]))
        verdict = ""
        if budget:
            verdict = "≤ %d ms%s" % (budget, "" if ms(after) <= budget
                                     else " **missed**")
        print("| %s | %s %s| %s | %s |" % (
            row, figure("after", large),
            "| %s " % figure("before", large) if args.before else "",
            verdict or "—", growth))
    for row, _, path, reference, most, more in STARTS:
        p, r = results["after"].get(path), results["after"].get(reference)
        if not p or not r:
            continue
        ratio = ms(p) / ms(r)
        allowed = most * ms(r) + more
        budget = "≤ %.1f×" % most
        if more:
            budget += " + %d ms (the load's) = %.1f ms" % (more, allowed)
        print("| %s | %.1f ms vs %.1f ms = %.2f× %s| %s%s | — |" % (
            row, ms(p), ms(r), ratio,
            "| %s " % figure("before", path) if args.before else "", budget,
            "" if ms(p) <= allowed else " **missed**"))
    for row, _, bench, counter, most in COUNTERS:
        c = results["after"].get(bench)
        if not c:
            continue
        value = c[counter]
        b = results.get("before", {}).get(bench)
        print("| %s | %.2f× %s| ≤ %.1f×%s | — |" % (
            row, value, "| %.2f× " % b[counter] if args.before and b else
            ("| — " if args.before else ""), most,
            "" if value <= most else " **missed**"))


if __name__ == "__main__":
    main()
