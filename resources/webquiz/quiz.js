// The web quiz: plays the set embedded in this page the way vexlorm-play
// plays its quiz data. Rounds, the random order and the seed in the address
// (#seed=N&genre=G&count=C) follow the player's rules exactly, so one seed
// asks the same questions in the same order with the same choice order in
// both. Texts only ever reach the page as text, never as markup.
"use strict";

const GENRE_COUNT = 8;
const CHOICE_COUNT = 5;
const ALL_GENRES = -1;
const DEFAULT_ROUND_LENGTH = 10;
const MAX_QUESTIONS = 32760;

// ---- The random order: splitmix64 and a forward Fisher-Yates shuffle.

const MASK64 = (1n << 64n) - 1n;

class SplitMix64 {
  constructor(seed) {
    this.state = BigInt.asUintN(64, seed);
  }

  next() {
    this.state = (this.state + 0x9E3779B97F4A7C15n) & MASK64;
    let z = this.state;
    z = ((z ^ (z >> 30n)) * 0xBF58476D1CE4E5B9n) & MASK64;
    z = ((z ^ (z >> 27n)) * 0x94D049BB133111EBn) & MASK64;
    return z ^ (z >> 31n);
  }

  // Uniform in [0, bound), bound > 0: draws below 2^64 mod bound are
  // dropped, as a plain modulo would favour the low results.
  below(bound) {
    const b = BigInt(bound);
    const threshold = ((1n << 64n) - b) % b;
    let x;
    do {
      x = this.next();
    } while (x < threshold);
    return Number(x % b);
  }
}

// Puts a uniformly chosen arrangement in the first `count` places: the
// first `count` steps of the whole shuffle.
function shuffleFirst(values, count, random) {
  const n = values.length;
  for (let i = 0; i < count && i + 1 < n; ++i) {
    const j = i + random.below(n - i);
    const t = values[i];
    values[i] = values[j];
    values[j] = t;
  }
}

function freshSeed() {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return (BigInt(words[0]) << 32n) ^ BigInt(words[1]);
}

// ---- Rounds.

function questionCount(quiz, genre) {
  if (genre !== ALL_GENRES) return quiz.genres[genre].questions.length;
  let total = 0;
  for (const g of quiz.genres) total += g.questions.length;
  return total;
}

// `length` questions (all when fewer; at least one) of `genre` or of all
// genres, without repeats: the questions' order is drawn first, then each
// question's choice order in round order. null when there is none to ask.
function drawRound(quiz, genre, length, random) {
  const total = questionCount(quiz, genre);
  if (total === 0) return null;
  // Each question as genre * 65536 + its index in the genre.
  const pool = new Int32Array(total);
  let n = 0;
  for (let g = 0; g < GENRE_COUNT; ++g) {
    if (genre !== ALL_GENRES && g !== genre) continue;
    const count = quiz.genres[g].questions.length;
    for (let i = 0; i < count; ++i) pool[n++] = g * 65536 + i;
  }
  const taken = Math.min(total, Math.max(length, 1));
  shuffleFirst(pool, taken, random);
  const asked = [];
  for (let i = 0; i < taken; ++i) {
    const order = [0, 1, 2, 3, 4];
    shuffleFirst(order, CHOICE_COUNT, random);
    const g = Math.floor(pool[i] / 65536);
    const index = pool[i] % 65536;
    asked.push({genre: g, index: index, texts: quiz.genres[g].questions[index],
                order: order});
  }
  return {genre: genre, asked: asked, position: 0, answeredPlace: null,
          correct: 0, missed: [], started: performance.now(), elapsed: 0};
}

// ---- Texts, as the player words them.

function genreLabel(quiz, genre) {
  return genre === ALL_GENRES ? "全ジャンル" : quiz.genres[genre].name;
}

function scoreText(asked, correct) {
  return asked + "問中" + correct + "問正解";
}

function durationText(milliseconds) {
  const seconds = Math.max(0, Math.floor(milliseconds / 1000));
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor(seconds / 60) % 60;
  const rest = seconds % 60;
  const two = (v) => String(v).padStart(2, "0");
  if (hours > 0) return hours + "時間" + two(minutes) + "分" + two(rest) + "秒";
  if (minutes > 0) return minutes + "分" + two(rest) + "秒";
  return rest + "秒";
}

// ---- Best scores, kept by the browser per set (its name and the hash of
// its questions: every page opened from a file shares one storage).

class BestScores {
  constructor(quiz) {
    this.key = "vexlorm-webquiz:" + JSON.stringify([quiz.name, quiz.key]);
    this.scores = {};
    try {
      const stored = JSON.parse(localStorage.getItem(this.key) || "{}");
      if (stored && typeof stored === "object") this.scores = stored;
    } catch (e) {
      this.scores = {};
    }
  }

  static slot(genre) {
    return genre === ALL_GENRES ? "all" : String(genre + 1);
  }

  // [correct, asked] or null.
  get(genre) {
    const s = this.scores[BestScores.slot(genre)];
    return Array.isArray(s) && s.length === 2 ? s : null;
  }

  // Keeps the round when it beats the best: a higher share of right
  // answers, or the same share over more questions. True when it did.
  offer(genre, correct, asked) {
    const best = this.get(genre);
    if (best && (correct * best[1] < best[0] * asked ||
                 (correct * best[1] === best[0] * asked && asked <= best[1])))
      return false;
    this.scores[BestScores.slot(genre)] = [correct, asked];
    this.save();
    return true;
  }

  any() {
    return Object.keys(this.scores).length > 0;
  }

  clear() {
    this.scores = {};
    try {
      localStorage.removeItem(this.key);
    } catch (e) {
      // Storage the browser refuses holds nothing to clear.
    }
  }

  save() {
    try {
      localStorage.setItem(this.key, JSON.stringify(this.scores));
    } catch (e) {
      // A browser without storage plays on; the best is kept for the visit.
    }
  }
}

// ---- The page.

function $(id) {
  return document.getElementById(id);
}

function element(tag, className, text) {
  const e = document.createElement(tag);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

// The options of the address: #seed=N&genre=G&count=C, each optional.
function addressOptions() {
  const options = {problems: []};
  const params = new URLSearchParams(location.hash.replace(/^#/, ""));
  const number = (name, low, high) => {
    if (!params.has(name)) return null;
    const text = params.get(name);
    if (/^[0-9]{1,20}$/.test(text)) {
      const value = BigInt(text);
      if (value >= BigInt(low) && value <= BigInt(high)) return value;
    }
    options.problems.push(name);
    return null;
  };
  options.seed = number("seed", 0, MASK64);
  const genre = number("genre", 0, GENRE_COUNT);
  options.genre = genre === null ? null
                                 : genre === 0n ? ALL_GENRES : Number(genre) - 1;
  const count = number("count", 1, MAX_QUESTIONS);
  options.count = count === null ? null : Number(count);
  return options;
}

class WebQuiz {
  constructor(quiz, options) {
    this.quiz = quiz;
    // A seed from the address starts every round afresh, so "もう一度"
    // asks the same round again; without one the order goes on.
    this.seed = options.seed;
    this.random = new SplitMix64(options.seed === null ? freshSeed()
                                                       : options.seed);
    this.best = new BestScores(quiz);
    this.roundLength = DEFAULT_ROUND_LENGTH;
    this.round = null;
    this.screen = null;
    document.title = quiz.name + " - Webクイズ";
    $("set-name").textContent = quiz.name;
    this.buildGenreButtons();
    this.bind();
    this.setRoundLength(options.count === null ? DEFAULT_ROUND_LENGTH
                                               : options.count);
    this.showGenreChoice(false);
    if (options.problems.length > 0)
      this.setNote("アドレスの指定が正しくありません: " +
                   options.problems.join(", "));
    if (options.genre !== null) this.startRound(options.genre);
  }

  buildGenreButtons() {
    const box = $("genres");
    this.genreButtons = [];
    const add = (genre, key) => {
      const button = element("button", "genre");
      button.type = "button";
      if (genre === ALL_GENRES) button.classList.add("all");
      button.dataset.genre = String(genre);
      button.append(element("span", "key", String(key)),
                    element("span", "name", genreLabel(this.quiz, genre)),
                    element("span", "count",
                            "(" + questionCount(this.quiz, genre) + "問)"),
                    element("span", "best"));
      button.addEventListener("click", () => this.startRound(genre));
      box.append(button);
      this.genreButtons.push(button);
    };
    for (let g = 0; g < GENRE_COUNT; ++g) {
      if (this.quiz.genres[g].questions.length > 0) add(g, g + 1);
    }
    add(ALL_GENRES, 0);
  }

  bind() {
    $("fewer").addEventListener("click",
                                () => this.setRoundLength(this.roundLength - 1));
    $("more").addEventListener("click",
                               () => this.setRoundLength(this.roundLength + 1));
    $("clear-records").addEventListener("click", () => {
      this.best.clear();
      this.showBestScores();
      this.announce("最高記録を消しました");
    });
    $("next").addEventListener("click", () => this.goOn());
    $("quit").addEventListener("click", () => this.showGenreChoice(true));
    $("again").addEventListener("click", () => this.startRound(this.round.genre));
    $("back").addEventListener("click", () => this.showGenreChoice(true));
    const choices = $("choices");
    this.choiceButtons = [];
    for (let place = 0; place < CHOICE_COUNT; ++place) {
      const button = element("button", "choice");
      button.type = "button";
      button.append(element("span", "key", String(place + 1)),
                    element("span", "text"), element("span", "mark"));
      button.querySelector(".mark").setAttribute("aria-hidden", "true");
      button.addEventListener("click", () => this.answer(place));
      const item = element("li");
      item.append(button);
      choices.append(item);
      this.choiceButtons.push(button);
    }
    document.addEventListener("keydown", (event) => this.onKey(event));
  }

  show(screen, focus) {
    for (const id of ["genre-screen", "question-screen", "result-screen"])
      $(id).hidden = id !== screen;
    this.screen = screen;
    if (focus) focus.focus();
  }

  announce(text) {
    // A changed text is read out; the same text twice needs a change first.
    const region = $("announce");
    region.textContent = "";
    requestAnimationFrame(() => {
      region.textContent = text;
    });
  }

  setNote(text) {
    $("note").textContent = text;
    $("note").hidden = text === "";
  }

  setRoundLength(length) {
    const most = Math.max(1, questionCount(this.quiz, ALL_GENRES));
    this.roundLength = Math.min(Math.max(length, 1), most);
    $("length").textContent = "1回の問題数: " + this.roundLength + "問";
  }

  showBestScores() {
    for (const button of this.genreButtons) {
      const best = this.best.get(Number(button.dataset.genre));
      button.querySelector(".best").textContent =
          best ? "最高 " + best[0] + "/" + best[1] : "";
    }
    $("clear-records").disabled = !this.best.any();
  }

  showGenreChoice(focus) {
    this.round = null;
    this.showBestScores();
    this.show("genre-screen", focus ? $("set-name") : null);
  }

  startRound(genre) {
    if (this.seed !== null) this.random = new SplitMix64(this.seed);
    const round = drawRound(this.quiz, genre, this.roundLength, this.random);
    if (!round) {
      this.showGenreChoice(true);
      this.setNote(genre === ALL_GENRES
                       ? "問題がありません"
                       : genreLabel(this.quiz, genre) + "には問題がありません");
      return;
    }
    this.setNote("");
    this.round = round;
    this.showQuestion();
  }

  showQuestion() {
    const round = this.round;
    const asked = round.asked[round.position];
    $("progress").textContent = genreLabel(this.quiz, asked.genre) + "　" +
                                (round.position + 1) + " / " +
                                round.asked.length + "問";
    $("score").textContent = round.correct + "問正解 / " + round.position + "問";
    $("question-text").textContent = asked.texts[0];
    this.choiceButtons.forEach((button, place) => {
      button.className = "choice";
      button.removeAttribute("aria-disabled");
      button.querySelector(".text").textContent =
          asked.texts[asked.order[place] + 1];
      button.querySelector(".mark").textContent = "";
      button.setAttribute("aria-label",
                          (place + 1) + " " + asked.texts[asked.order[place] + 1]);
    });
    $("verdict").textContent = "";
    $("verdict").className = "verdict";
    $("next").hidden = true;
    this.show("question-screen", $("question-text"));
  }

  answer(place) {
    const round = this.round;
    if (this.screen !== "question-screen" || !round ||
        round.answeredPlace !== null)
      return;
    const asked = round.asked[round.position];
    round.answeredPlace = place;
    const choice = asked.order[place];
    const correctPlace = asked.order.indexOf(0);
    const right = choice === 0;
    if (right) {
      ++round.correct;
    } else {
      round.missed.push({asked: asked, given: choice});
    }
    if (round.position + 1 === round.asked.length)
      round.elapsed = performance.now() - round.started;

    this.choiceButtons.forEach((button, p) => {
      button.setAttribute("aria-disabled", "true");
      const text = asked.texts[asked.order[p] + 1];
      // Marked in words as well as in colour.
      const mark = p === correctPlace ? "○ 正解"
                                      : p === place ? "× あなたの答え" : "";
      if (mark) {
        button.classList.add(p === correctPlace ? "right" : "wrong");
        button.querySelector(".mark").textContent = mark;
        button.setAttribute("aria-label", (p + 1) + " " + text + " " + mark);
      }
    });
    const verdict = right ? "○ 正解" : "× 不正解";
    $("verdict").textContent = verdict;
    $("verdict").className = "verdict " + (right ? "right" : "wrong");
    $("score").textContent =
        round.correct + "問正解 / " + (round.position + 1) + "問";
    $("next").hidden = false;
    $("next").focus();
    this.announce(right ? verdict
                        : verdict + "。正解は " + (correctPlace + 1) + " " +
                              asked.texts[1]);
  }

  goOn() {
    const round = this.round;
    if (!round || round.answeredPlace === null) return;
    round.answeredPlace = null;
    ++round.position;
    if (round.position === round.asked.length)
      this.showResult();
    else
      this.showQuestion();
  }

  showResult() {
    const round = this.round;
    const asked = round.asked.length;
    $("result-score").textContent = scoreText(asked, round.correct);
    $("result-time").textContent = "かかった時間: " + durationText(round.elapsed);
    const before = this.best.get(round.genre);
    const record = this.best.offer(round.genre, round.correct, asked);
    const best = this.best.get(round.genre);
    $("result-best").textContent =
        record && before ? "新記録です！（これまでの最高 " + before[0] + "/" +
                               before[1] + "）"
                         : "最高記録: " + best[0] + "/" + best[1];
    const list = $("missed");
    list.replaceChildren();
    $("missed-title").textContent =
        round.missed.length === 0 ? "全問正解です！"
                                  : "間違えた問題（" + round.missed.length + "問）";
    for (const m of round.missed) {
      const item = element("li");
      const head = round.genre === ALL_GENRES
                       ? "[" + genreLabel(this.quiz, m.asked.genre) + "] "
                       : "";
      item.append(element("div", "text", head + m.asked.texts[0]),
                  element("div", "given",
                          "あなたの答え: " + m.asked.texts[m.given + 1]),
                  element("div", "answer", "正解: " + m.asked.texts[1]));
      list.append(item);
    }
    this.show("result-screen", $("result-score"));
  }

  onKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const key = event.key;
    const digit = /^[0-9]$/.test(key) ? Number(key) : -1;
    let handled = true;
    if (this.screen === "genre-screen") {
      if (digit >= 0 && digit <= GENRE_COUNT) {
        this.startRound(digit === 0 ? ALL_GENRES : digit - 1);
      } else if (key === "+" || key === "=" || key === "ArrowRight") {
        this.setRoundLength(this.roundLength + 1);
      } else if (key === "-" || key === "ArrowLeft") {
        this.setRoundLength(this.roundLength - 1);
      } else {
        handled = false;
      }
    } else if (this.screen === "question-screen") {
      if (key === "Escape") {
        this.showGenreChoice(true);
      } else if (this.round.answeredPlace !== null) {
        if (key === " " || key === "Enter") this.goOn();
        else handled = false;
      } else if (digit >= 1 && digit <= CHOICE_COUNT) {
        this.answer(digit - 1);
      } else {
        handled = false;
      }
    } else if (this.screen === "result-screen") {
      if (key === "Enter") this.startRound(this.round.genre);
      else if (key === "Escape") this.showGenreChoice(true);
      else handled = false;
    }
    // A key the quiz took is not also a click on the focused button.
    if (handled) event.preventDefault();
  }
}

new WebQuiz(JSON.parse($("quiz-data").textContent), addressOptions());
// A changed address asks for another round: start as if opened with it.
window.addEventListener("hashchange", () => location.reload());
performance.mark("vexlorm-genres-shown");
