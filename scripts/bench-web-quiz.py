#!/usr/bin/python3
"""The web quiz at the largest size: 32,760 questions exported with
vexlorm-cli, then opened in headless Chromium.

  scripts/bench-web-quiz.py BUILD_DIR [RUNS]

For two sets, one of usual texts (a 42-byte question, 10-byte choices, as
bench/bench_sets.h) and one with every text at its byte limit (116 and 28
bytes of full-width characters), it prints the page's size, the export's
time, and the median over RUNS fresh loads (5 unless given) of:
  - shown: from the start of the navigation to the genre choice on screen
    (the page's "vexlorm-genres-shown" mark, set once the choice is built,
    and the first paint after it);
  - round: from a click on 全ジャンル with ten questions to the first question
    painted.
Needs Debian's chromium, chromium-driver and python3-selenium."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

QUESTIONS = 32760


def set_bytes(question, choices):
    lines = ["KZX - Source file for 'KEZAMO' - 1.00", "", ""]
    for g in range(8):
        count = len(range(g, QUESTIONS, 8))
        lines += ["ジャンル%d" % (g + 1), str(count)]
        for i in range(g, QUESTIONS, 8):
            lines.append(question(i))
            lines += choices
    return ("\n".join(lines) + "\n").encode("cp932")


def usual(i):
    return "次のうち日本で一番高い山はどれでしょう？%d" % i


def full(i):
    number = str(i).translate(str.maketrans("0123456789", "０１２３４５６７８９"))
    return ("問" * (58 - len(number))) + number


SETS = [
    ("usual texts", usual, ["富士山です", "北岳です", "奥穂高岳", "間ノ岳です",
                            "槍ヶ岳です"]),
    ("texts at their limits", full, ["答" * 14] * 5),
]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ["--headless=new", "--disable-gpu", "--no-first-run",
                "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + tempfile.mkdtemp(prefix="bench_chromium.")]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                            options=options)


SHOWN = """
const done = arguments[arguments.length - 1];
const wait = () => {
  const mark = performance.getEntriesByName('vexlorm-genres-shown')[0];
  if (!mark) return setTimeout(wait, 5);
  // The paint that shows it: the frame after the mark.
  requestAnimationFrame(() => setTimeout(() => done(performance.now()), 0));
};
wait();
"""

ROUND = """
const done = arguments[arguments.length - 1];
const start = performance.now();
document.querySelector('button.genre.all').click();
requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
"""


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    cli = os.path.join(build, "vexlorm-cli")
    folder = tempfile.mkdtemp(prefix="bench_web_quiz.")
    driver = browser()
    try:
        for name, question, choices in SETS:
            source = os.path.join(folder, "largest.KZX")
            with open(source, "wb") as f:
                f.write(set_bytes(question, choices))
            page = os.path.join(folder, "largest.html")
            began = time.perf_counter()
            subprocess.run([cli, "export", source, "--format", "web", "-o",
                            page], check=True)
            export_ms = (time.perf_counter() - began) * 1000
            shown, rounds = [], []
            for _ in range(runs):
                driver.get("about:blank")
                driver.get("file://" + page)
                shown.append(driver.execute_async_script(SHOWN))
                rounds.append(driver.execute_async_script(ROUND))
            print("%s: %d questions, %.2f MB (%d bytes), export %.0f ms; "
                  "genre choice shown %.0f ms, round started %.1f ms "
                  "(medians of %d; shown %s)" % (
                      name, QUESTIONS, os.path.getsize(page) / 1e6,
                      os.path.getsize(page), export_ms,
                      statistics.median(shown), statistics.median(rounds),
                      runs, ", ".join("%.0f" % v for v in shown)))
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
