#!/usr/bin/python3
"""The web quiz and the Moodle XML export, checked in a real browser and a
real XML parser: vexlorm-cli exports a small set, headless Chromium (driven
by Selenium through chromedriver) plays it, and lxml reads the XML.

Environment: VEXLORM_CLI and VEXLORM_PLAY name the programs, VEXLORM_TEST_OUTPUT
a folder for the screenshots (kept, to be looked at)."""

import html
import json
import os
import re
import subprocess
import tempfile
import time
import unittest

from lxml import etree
from selenium import webdriver
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CLI = os.environ["VEXLORM_CLI"]
PLAY = os.environ["VEXLORM_PLAY"]
OUTPUT = os.environ.get("VEXLORM_TEST_OUTPUT", tempfile.mkdtemp())

INJECTION = "</script><img src=x onerror=alert(1)>"

# Genre name and question count of each genre (quiz data needs all eight).
GENRES = [("歴史", 12), ("地理/世界", 3), ("理科]]>", 5), ("ジャンル4", 1),
          ("数学", 4), ("ジャンル6", 2), ("ジャンル7", 1), ("音楽", 2)]


def question_texts(genre, index):
    """The six texts of a fixture question, each unique in the set."""
    text = "第%dジャンルの%d問目は？" % (genre + 1, index + 1)
    if (genre, index) == (0, 0):
        text = INJECTION
    elif (genre, index) == (0, 1):
        text = "&amp; と ]]> は？"
    return [text, "正解%d-%d" % (genre + 1, index + 1)] + [
        "誤答%d-%d-%d" % (genre + 1, index + 1, k) for k in range(2, 6)]


def source_bytes(genres=GENRES):
    lines = ["KZX - Source file for 'KEZAMO' - 1.00", "", ""]
    for g, (name, count) in enumerate(genres):
        lines += [name, str(count)]
        for i in range(count):
            lines += question_texts(g, i)
    return ("\n".join(lines) + "\n").encode("cp932")


def run(*args):
    done = subprocess.run(args, capture_output=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError("%s: %s" % (args, done.stderr.decode()))
    return done.stdout.decode()


class ExportedSet:
    """The fixture set as files: the source, its quiz data, the web quiz and
    the Moodle XML, all made by the programs."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="vexlorm_web_quiz.")
        self.source = os.path.join(self.dir, "science & more.KZX")
        with open(self.source, "wb") as f:
            f.write(source_bytes())
        self.quiz_data = os.path.join(self.dir, "set.KZQ")
        self.page = os.path.join(self.dir, "quiz.html")
        self.moodle = os.path.join(self.dir, "set.xml")
        run(CLI, "make", self.source, "-o", self.quiz_data)
        run(CLI, "export", self.source, "--format", "web", "-o", self.page)
        run(CLI, "export", self.source, "--format", "moodle", "-o", self.moodle)
        # Which question, and which of its choices, a shown text is.
        self.where = {}
        for g, (_, count) in enumerate(GENRES):
            for i in range(count):
                texts = question_texts(g, i)
                self.where[texts[0]] = (g, i, texts)


SET = ExportedSet()


class MoodleXmlTest(unittest.TestCase):
    def test_parses_with_a_category_per_genre_and_one_question_each(self):
        quiz = etree.parse(SET.moodle).getroot()
        self.assertEqual(quiz.tag, "quiz")
        categories = [q.findtext("category/text")
                      for q in quiz if q.get("type") == "category"]
        top = "$course$/science & more"
        self.assertEqual(categories, [top] + [
            top + "/" + name.replace("/", "//")
            for name, count in GENRES if count > 0])

        # Each question in the category written last before it.
        category = None
        seen = []
        for q in quiz:
            if q.get("type") == "category":
                category = q.findtext("category/text")
                continue
            self.assertEqual(q.get("type"), "multichoice")
            name = q.findtext("name/text")
            g, i = (int(n) - 1 for n in re.fullmatch(r"G(\d)-(\d+)",
                                                      name).groups())
            texts = question_texts(g, i)
            with self.subTest(name):
                self.assertTrue(category.endswith(
                    "/" + GENRES[g][0].replace("/", "//")))
                text = q.find("questiontext")
                self.assertEqual(text.get("format"), "html")
                # HTML that shows exactly the text written.
                self.assertEqual(html.unescape(text.findtext("text")),
                                 texts[0])
                self.assertEqual(q.findtext("single"), "true")
                self.assertEqual(q.findtext("shuffleanswers"), "true")
                answers = q.findall("answer")
                self.assertEqual([a.get("fraction") for a in answers],
                                 ["100", "0", "0", "0", "0"])
                self.assertEqual(
                    [html.unescape(a.findtext("text")) for a in answers],
                    texts[1:])
            seen.append((g, i))
        self.assertEqual(seen, [(g, i) for g, (_, n) in enumerate(GENRES)
                                for i in range(n)])


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        cls.profile = tempfile.mkdtemp(prefix="vexlorm_chromium.")
        for arg in ["--headless=new", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking",
                    "--disable-component-update", "--disable-sync",
                    "--user-data-dir=" + cls.profile]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        cls.driver = webdriver.Chrome(
            service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.execute_cdp_cmd("Network.enable", {})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.phone(False)
        # In the browser itself: a page's own clear() reaches the storage
        # after the page has gone.
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                    {"origin": "file://",
                                     "storageTypes": "local_storage"})
        self.open("")

    # ---- Helpers.

    def phone(self, on, dark=False):
        if on:
            self.driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": 360, "height": 640, "deviceScaleFactor": 2,
                 "mobile": True})
        else:
            self.driver.execute_cdp_cmd(
                "Emulation.setDeviceMetricsOverride",
                {"width": 1024, "height": 768, "deviceScaleFactor": 1,
                 "mobile": False})
        self.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia",
            {"features": [{"name": "prefers-color-scheme",
                           "value": "dark" if dark else "light"}]})

    def open(self, address):
        # A new document each time: a changed hash alone would not reload.
        self.driver.get("about:blank")
        self.driver.get("file://" + SET.page + address)
        self.wait_for(lambda d: d.find_element(By.ID, "genre-screen")
                      .is_displayed() or d.find_element(
                          By.ID, "question-screen").is_displayed())

    def wait_for(self, condition, timeout=10):
        # A page that reloads meanwhile drops the elements being looked at.
        return WebDriverWait(
            self.driver, timeout,
            ignored_exceptions=(StaleElementReferenceException,)).until(
                condition)

    def by_id(self, id):
        return self.driver.find_element(By.ID, id)

    def screen(self):
        for name in ["genre", "question", "result"]:
            if self.by_id(name + "-screen").is_displayed():
                return name
        return None

    def shown_question(self):
        """(genre, index, texts, order): order holds the shown choices'
        numbers, 1 the correct one, from key 1 to key 5."""
        text = self.by_id("question-text").text
        self.assertIn(text, SET.where)
        g, i, texts = SET.where[text]
        shown = [b.find_element(By.CLASS_NAME, "text").text
                 for b in self.driver.find_elements(By.CSS_SELECTOR,
                                                    "button.choice")]
        order = "".join(str(texts.index(s)) for s in shown)
        return g, i, texts, order

    def announced(self):
        return self.wait_for(
            lambda d: d.find_element(By.ID, "announce").text or False)

    def press(self, key):
        self.driver.switch_to.active_element.send_keys(key)

    # ---- Tests.

    def genre_names(self):
        return [b.find_element(By.CLASS_NAME, "name").text
                for b in self.driver.find_elements(By.CSS_SELECTOR,
                                                   "button.genre")]

    def export_variant(self, name, genres):
        """The page of another set named `name` (a folder of its own)."""
        folder = tempfile.mkdtemp(dir=SET.dir)
        source = os.path.join(folder, name + ".KZX")
        with open(source, "wb") as f:
            f.write(source_bytes(genres))
        page = os.path.join(folder, "quiz.html")
        run(CLI, "export", source, "--format", "web", "-o", page)
        self.driver.get("file://" + page)
        self.wait_for(lambda d: d.find_element(By.ID, "genre-screen")
                      .is_displayed())

    def test_a_round_played_by_clicking(self):
        self.by_id("fewer").click()
        for _ in range(4):
            self.by_id("fewer").click()
        self.assertEqual(self.by_id("length").text, "1回の問題数: 5問")
        self.assertEqual(self.genre_names(),
                         [name for name, _ in GENRES] + ["全ジャンル"])
        self.driver.find_elements(By.CSS_SELECTOR, "button.genre")[0].click()

        missed = []
        for n in range(5):
            self.assertEqual(self.screen(), "question")
            g, i, texts, order = self.shown_question()
            self.assertEqual(g, 0)
            self.assertIn("%d / 5問" % (n + 1), self.by_id("progress").text)
            right = order.index("1")
            # Right, wrong, right, wrong, right.
            place = right if n % 2 == 0 else (right + 1) % 5
            choices = self.driver.find_elements(By.CSS_SELECTOR,
                                                "button.choice")
            choices[place].click()
            marks = [c.find_element(By.CLASS_NAME, "mark").text
                     for c in choices]
            classes = [c.get_attribute("class") for c in choices]
            self.assertEqual(marks[right], "○ 正解")
            self.assertIn("right", classes[right])
            if place == right:
                self.assertEqual(self.by_id("verdict").text, "○ 正解")
                self.assertEqual(self.announced(), "○ 正解")
                self.assertEqual(marks.count(""), 4)
            else:
                self.assertEqual(marks[place], "× あなたの答え")
                self.assertIn("wrong", classes[place])
                self.assertEqual(self.by_id("verdict").text, "× 不正解")
                self.assertEqual(self.announced(), "× 不正解。正解は %d %s"
                                 % (right + 1, texts[1]))
                self.assertEqual(marks.count(""), 3)
                missed.append((texts[0], texts[int(order[place])], texts[1]))
            correct = n // 2 + 1
            self.assertEqual(self.by_id("score").text,
                             "%d問正解 / %d問" % (correct, n + 1))
            # Answered is answered: another click changes nothing.
            choices[(place + 2) % 5].click()
            self.assertEqual(self.by_id("score").text,
                             "%d問正解 / %d問" % (correct, n + 1))
            self.by_id("next").click()

        self.assertEqual(self.screen(), "result")
        self.assertEqual(self.by_id("result-score").text, "5問中3問正解")
        self.assertEqual(self.by_id("missed-title").text, "間違えた問題（2問）")
        items = self.driver.find_elements(By.CSS_SELECTOR, "#missed li")
        self.assertEqual([item.text.split("\n") for item in items],
                         [[q, "あなたの答え: " + given, "正解: " + answer]
                          for q, given, answer in missed])
        self.by_id("again").click()
        self.assertEqual(self.screen(), "question")
        self.assertIn("1 / 5問", self.by_id("progress").text)
        self.by_id("quit").click()
        self.assertEqual(self.screen(), "genre")

    def test_seeded_rounds_follow_the_player(self):
        cases = [("7", "1", "4"), ("0", "0", "10"), ("42", "3", "99"),
                 ("18446744073709551615", "0", "26"), ("123456789", "8", "1"),
                 ("5", "2", "3")]
        for seed, genre, count in cases:
            with self.subTest(seed=seed, genre=genre, count=count):
                expected = run(PLAY, "--print-round", "--seed", seed,
                               "--genre", genre, "--count", count,
                               SET.quiz_data).splitlines()
                self.open("#seed=%s&genre=%s&count=%s" % (seed, genre, count))
                lines = []
                while self.screen() == "question":
                    g, i, _, order = self.shown_question()
                    lines.append("%d %d %s" % (g + 1, i + 1, order))
                    # The keyboard: a digit answers, Space goes on.
                    self.press(str(len(lines) % 5 + 1))
                    self.announced()
                    self.press(Keys.SPACE)
                self.assertEqual(lines, expected)
                self.assertEqual(self.by_id("result-score").text.split("問中")[0],
                                 str(len(expected)))
                # Played again, a seeded round is the same round.
                self.press(Keys.ENTER)
                g, i, _, order = self.shown_question()
                self.assertEqual("%d %d %s" % (g + 1, i + 1, order),
                                 expected[0])

    def test_keys_and_address_options(self):
        # Digits pick the genre, +/- the length; Enter plays again.
        self.press("-")
        self.press("-")
        self.press("+")
        self.assertEqual(self.by_id("length").text, "1回の問題数: 9問")
        self.press("8")
        self.assertEqual(self.screen(), "question")
        self.assertIn("1 / 2問", self.by_id("progress").text)
        for _ in range(2):
            self.press("1")
            self.announced()
            self.press(Keys.ENTER)
        self.assertEqual(self.screen(), "result")
        self.press(Keys.ENTER)
        self.assertEqual(self.screen(), "question")
        self.press(Keys.ESCAPE)
        self.assertEqual(self.screen(), "genre")

        # Only genres with questions are offered; a key for another says so.
        genres = [(name, 0 if g in (3, 5, 6) else count)
                  for g, (name, count) in enumerate(GENRES)]
        self.export_variant("gaps", genres)
        self.assertEqual(self.genre_names(),
                         ["歴史", "地理/世界", "理科]]>", "数学", "音楽",
                          "全ジャンル"])
        self.press("4")
        self.assertEqual(self.by_id("note").text, "ジャンル4には問題がありません")

        # A new address in the open page starts its round.
        self.driver.execute_script("location.hash = 'seed=1&genre=2&count=2'")
        self.wait_for(lambda d: self.screen() == "question")
        self.assertIn("1 / 2問", self.by_id("progress").text)

        self.open("#seed=x&genre=9&count=3")
        self.assertEqual(self.screen(), "genre")
        self.assertEqual(self.by_id("note").text,
                         "アドレスの指定が正しくありません: seed, genre")
        self.assertEqual(self.by_id("length").text, "1回の問題数: 3問")

    def test_texts_show_as_written_and_run_nothing(self):
        self.open("#seed=1&genre=1&count=12")
        seen = set()
        while self.screen() == "question":
            text = self.by_id("question-text").text
            seen.add(text)
            if text == INJECTION:
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById('question-text')"
                    ".textContent"), INJECTION)
            self.press("1")
            self.announced()
            self.press(Keys.ENTER)
        self.assertIn(INJECTION, seen)
        self.assertIn("&amp; と ]]> は？", seen)
        # No element came from a text, and no alert opened (Selenium would
        # have failed on it).
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('img').length"), 0)
        self.assertEqual(self.driver.title, "science & more - Webクイズ")

    def test_no_request_leaves_the_page(self):
        self.driver.get_log("performance")
        self.open("#seed=3&genre=0&count=5")
        while self.screen() == "question":
            self.press("2")
            self.announced()
            self.press(Keys.ENTER)
        # The page's own file is the only thing loaded.
        requests = self.network_requests()
        self.assertEqual(requests, ["file://" + SET.page])

        # And the page's policy stops a script that tried.
        outcome = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const violations = [];
            document.addEventListener('securitypolicyviolation',
                (e) => violations.push(e.violatedDirective));
            fetch('http://127.0.0.1:9/probe').then(
                () => done(['fetched', violations]),
                () => setTimeout(() => done(['refused', violations]), 100));
        """)
        self.assertEqual(outcome, ["refused", ["connect-src"]])
        for url in self.network_requests():
            self.assertTrue(url.startswith("file://"), url)

    def network_requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                if url != "about:blank":
                    urls.append(url.split("#")[0])
        return urls

    def test_best_scores_are_kept_per_set_and_can_be_cleared(self):
        def best_of(name):
            for b in self.driver.find_elements(By.CSS_SELECTOR,
                                               "button.genre"):
                if b.find_element(By.CLASS_NAME, "name").text == name:
                    return b.find_element(By.CLASS_NAME, "best").text
            return None

        self.assertFalse(self.by_id("clear-records").is_enabled())
        self.open("#seed=9&genre=8&count=2")
        for _ in range(2):
            _, _, _, order = self.shown_question()
            self.press(str(order.index("1") + 1))
            self.announced()
            self.press(Keys.ENTER)
        self.assertEqual(self.by_id("result-score").text, "2問中2問正解")
        self.assertEqual(self.by_id("result-best").text, "最高記録: 2/2")
        # The page's write reaches the browser's storage a moment after the
        # page asked; a page opened at once may not see it yet.
        for _ in range(20):
            self.open("")
            if best_of("音楽"):
                break
            time.sleep(0.25)
        self.assertEqual(best_of("音楽"), "最高 2/2")
        self.assertEqual(best_of("歴史"), "")

        # Another set of the same name holds its own scores.
        self.export_variant("science & more",
                            GENRES[:7] + [("音楽", GENRES[7][1] - 1)])
        self.assertEqual(best_of("音楽"), "")

        self.open("")
        self.by_id("clear-records").click()
        self.assertEqual(self.announced(), "最高記録を消しました")
        self.assertEqual(best_of("音楽"), "")
        self.assertFalse(self.by_id("clear-records").is_enabled())
        for _ in range(20):
            self.open("")
            if not best_of("音楽"):
                break
            time.sleep(0.25)
        self.assertEqual(best_of("音楽"), "")

    def test_phone_sized_and_dark(self):
        for dark in [False, True]:
            self.phone(True, dark)
            self.open("")
            suffix = "-dark" if dark else ""
            self.check_fits("genre")
            self.driver.save_screenshot(
                os.path.join(OUTPUT, "web-quiz-genres%s.png" % suffix))
            self.press("1")
            self.press("2")
            self.announced()
            self.check_fits("question")
            self.driver.save_screenshot(
                os.path.join(OUTPUT, "web-quiz-question%s.png" % suffix))
            background = self.driver.execute_script(
                "return getComputedStyle(document.body).backgroundColor")
            level = sum(int(v) for v in re.findall(r"\d+", background)[:3])
            self.assertTrue(level < 150 if dark else level > 600, background)
            while self.screen() == "question":
                self.press(Keys.ENTER)
                if self.screen() == "question":
                    self.press("3")
                    self.announced()
            self.check_fits("result")
            self.driver.save_screenshot(
                os.path.join(OUTPUT, "web-quiz-result%s.png" % suffix))

    def check_fits(self, screen):
        self.assertEqual(self.screen(), screen)
        width = self.driver.execute_script(
            "return document.documentElement.scrollWidth")
        self.assertLessEqual(width, 360, screen)
        for button in self.driver.find_elements(By.TAG_NAME, "button"):
            if not button.is_displayed():
                continue
            size = button.size
            with self.subTest(screen=screen, button=button.text):
                self.assertGreaterEqual(size["height"], 44)
                self.assertGreaterEqual(size["width"], 44)


if __name__ == "__main__":
    unittest.main(verbosity=2)
