// "Your turn": the learner performs the run, one decision at a time, and
// is graded at once.
//
// prim-trace-file --html writes the questions as JSON in #exercise-data,
// in the form that src/write/exercise_data.h sets out: each one's text,
// answers, the right answer, the sentence that answers each wrong one and the
// position to show meanwhile, whose queue the viewer holds. This script
// holds no rule of the algorithm:
// it asks the questions in order, compares the button pressed with the
// one the data calls right, keeps the score, and borrows the viewer
// (page.js, window.runView) to show the standing before each decision.
// On a page of several graphs, each graph has its own questions and
// score, and the score in all adds them up. The progress is kept in
// localStorage (see below), where the browser allows it.
// Tested in headless Chromium (tests/page/exercise.test.mjs,
// tests/page/practice.test.mjs).
"use strict";

(function () {
  const view = window.runView;
  const panel = document.getElementById("exercise");
  const toggle = document.getElementById("your-turn");
  const source = document.getElementById("exercise-data");
  if (!view || !panel || !toggle || !source) return;
  const page = view.page; // the page's own data: its graphs, its words, its progress key
  const graphs = view.graphs;
  // Each graph's questions, read once they are first needed.
  const parsed = [];
  const exerciseOf = (g) => (parsed[g] ??= JSON.parse(g === 0 ? source.textContent : document.getElementById(`exercise-data-${g + 1}`).textContent));
  // A run whose queue has no exercise: no Your turn.
  if (exerciseOf(0) === null) {
    toggle.hidden = true;
    return;
  }
  const { words, levels, kinds } = exerciseOf(0); // alike on every graph

  // A {name} in a text, filled in; a value may be a node, such as a link.
  function filled(text, values) {
    const nodes = [];
    let at = 0;
    for (const match of text.matchAll(/\{(\w+)\}/g)) {
      nodes.push(document.createTextNode(text.slice(at, match.index)));
      const value = values[match[1]];
      nodes.push(value instanceof Node ? value : document.createTextNode(String(value)));
      at = match.index + match[0].length;
    }
    nodes.push(document.createTextNode(text.slice(at)));
    return nodes;
  }
  const filledText = (text, values) => filled(text, values).map((n) => n.textContent).join("");

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function button(label, onPress, className) {
    const b = element("button", className, label);
    b.type = "button";
    b.addEventListener("click", onPress);
    return b;
  }

  // --- The panel ------------------------------------------------------------

  const bar = element("div", "exercise-bar");
  const levelButtons = levels.map((level, i) => button(level.label, () => chooseLevel(i)));
  bar.append(...levelButtons, button(words.startAgain, () => startAgain()));
  const score = element("p", "exercise-score");
  score.id = "exercise-score";
  const live = element("div", "exercise-live");
  live.setAttribute("aria-live", "polite");
  live.id = "exercise-live";
  const question = element("p", "exercise-question");
  question.id = "exercise-question";
  const feedback = element("p", "exercise-feedback");
  feedback.id = "exercise-feedback";
  const summary = element("ol", "exercise-summary");
  summary.id = "exercise-summary";
  live.append(question, feedback, summary);
  const answers = element("div", "exercise-answers");
  answers.id = "exercise-answers";
  const queueHeading = element("h2", "", words.queue);
  const queue = element("ol", "exercise-queue");
  queue.id = "exercise-queue";
  panel.append(bar, score, live, answers, queueHeading, queue);

  // --- The exercise ---------------------------------------------------------

  // Each graph's progress: the question on show (its questions' length:
  // all answered; -1: not begun), the counts by kind, the mistakes, every
  // answer given as [question, answer], and a wrong answer whose Go on
  // waits.
  const fresh = () => ({ at: -1, asked: kinds.map(() => 0), right: kinds.map(() => 0), mistakes: [], log: [], pending: null });
  let progress = [];
  let level = 0;
  let graph = view.graph(); // the graph on show, whose questions these are
  let questions = exerciseOf(graph).questions;
  let state = (progress[graph] = fresh());
  let offered = []; // the labels of the answers on show
  let offeredPushes = []; // an entry's question: the entries on show, by push number

  function useGraph(g) {
    graph = g;
    questions = exerciseOf(g).questions;
    state = progress[g] ??= fresh();
  }

  const sum = (list) => list.reduce((a, b) => a + b, 0);
  const askedAt = (q) => levels[level].kinds.includes(q.kind);
  function nextFrom(i, among = questions) {
    while (i < among.length && !askedAt(among[i])) i++;
    return i;
  }

  function chooseLevel(i) {
    level = i; // from the next question on
    levelButtons.forEach((b, j) => b.setAttribute("aria-pressed", String(j === i)));
  }

  // Whether every question of graph g is answered: the last one may be
  // wrong, its Go on still waiting.
  function answered(g) {
    const kept = progress[g];
    const among = exerciseOf(g).questions;
    if (kept === undefined || kept.at < 0) return false;
    return kept.at >= among.length || (kept.pending !== null && nextFrom(kept.at + 1, among) >= among.length);
  }

  // The totals over every graph, and whether every graph's questions are answered.
  function totals() {
    let right = 0;
    let asked = 0;
    let done = true;
    for (let g = 0; g < graphs; g++) {
      const kept = progress[g];
      if (kept) {
        right += sum(kept.right);
        asked += sum(kept.asked);
      }
      done &&= answered(g);
    }
    return { right, asked, done };
  }
  const scoreOf = (right, asked) => filledText(words.score, { right, asked });
  const scoreText = () => scoreOf(sum(state.right), sum(state.asked));

  function showScore() {
    const shown = graphs > 1 ? filledText(page.words.graphScore, { graph: page.graphs[graph].shown, score: scoreText() }) : scoreText();
    const parts = [element("strong", "", shown)];
    kinds.forEach(({ name }, kind) => {
      if (state.asked[kind] > 0) {
        parts.push(element("span", "", filledText(words.kindScore, { kind: name, right: state.right[kind], asked: state.asked[kind] })));
      }
    });
    if (graphs > 1) {
      const { right, asked } = totals();
      parts.push(element("strong", "exercise-all", filledText(page.words.allScore, { score: scoreOf(right, asked) })));
    }
    score.replaceChildren(...parts);
  }

  // Tells any script of the page (a learning platform's) the totals.
  function tell() {
    document.dispatchEvent(new CustomEvent("exercise-progress", { detail: totals() }));
  }

  // Answers as buttons; a keyboard learner keeps the focus among them.
  function setAnswers(list) {
    const hadFocus = answers.contains(document.activeElement);
    answers.replaceChildren(...list);
    const first = list.find((b) => !b.disabled);
    if (first && hadFocus) first.focus();
  }

  // A graph's questions from the first; begun, the exercise is under way,
  // which a learning platform hears too.
  function begin() {
    state.at = nextFrom(0);
    showScore();
    present("");
    tell();
  }

  // The answers question q offers on graph g: their labels, and for an
  // entry's question the entries, by push number.
  function offeredAt(q, g) {
    const waiting = view.queueAt(q.show, g).filter(({ push }) => push !== q.gone);
    const labels = q.answers ?? exerciseOf(g).kinds[q.kind].answers ?? waiting.map(({ text }) => text);
    return { labels, pushes: waiting.map(({ push }) => push), waiting };
  }

  function present(verdict) {
    feedback.replaceChildren();
    summary.replaceChildren();
    if (state.at >= questions.length) {
      finish(verdict);
      return;
    }
    const q = questions[state.at];
    view.show(q.show);
    const { labels, pushes, waiting } = offeredAt(q, graph);
    offered = labels;
    offeredPushes = pushes;
    queue.replaceChildren(...waiting.map(({ text }) => element("li", "", text)));
    queueHeading.hidden = queue.hidden = false;
    if (state.pending !== null) {
      showWrong(q, state.pending);
      return;
    }
    question.replaceChildren();
    if (verdict) question.append(element("span", "exercise-verdict", verdict), " ");
    question.append(q.ask);
    setAnswers(offered.map((label, i) => button(label, () => answer(i))));
  }

  // Counts answer i to question number n of the graph on show.
  function count(n, i, labels, pushes) {
    const q = questions[n];
    state.log.push([n, i]);
    state.asked[q.kind]++;
    if (i === q.right) {
      state.right[q.kind]++;
      return true;
    }
    state.mistakes.push({ q, answer: labels[i], why: whyOf(q, i, labels, pushes) });
    return false;
  }

  function answer(i) {
    const q = questions[state.at];
    if (count(state.at, i, offered, offeredPushes)) {
      state.at = nextFrom(state.at + 1);
      save();
      showScore();
      tell();
      present(words.right);
      return;
    }
    state.pending = i;
    save();
    showScore();
    tell();
    showWrong(q, i);
  }

  // A wrong answer i to q: the buttons stay, marked, and the run goes on along its own way.
  function showWrong(q, i) {
    question.replaceChildren(q.ask); // the last answer's "Right." is no longer news
    feedback.replaceChildren(...filled(words.wrong, { answer: offered[i], why: whyOf(q, i, offered, offeredPushes) }));
    const marked = offered.map((label, j) => {
      const b = button(label, () => {}, j === q.right ? "right" : j === i ? "chosen" : "");
      if (j === i) b.dataset.mark = words.wrongMark; // shown by the style sheet, after the label
      b.disabled = true;
      return b;
    });
    const goOn = button(words.goOn, () => {
      state.pending = null;
      state.at = nextFrom(state.at + 1);
      save();
      present("");
    }, "go-on");
    setAnswers([...marked, goOn]);
  }

  // What answer i to q has missed: a question of two or three answers
  // says it, and so does an entry's question that has whys; for any other
  // entry's, the pattern the data names for the two entries, filled in.
  function whyOf(q, i, labels, pushes) {
    if (q.why !== undefined) return q.why;
    if (q.whys !== undefined) return q.whys[i];
    const { entries, entryWhys } = exerciseOf(graph);
    const taken = pushes[q.right];
    const chosen = pushes[i];
    const [takenKey, takenVertex] = entries[taken];
    const [key, vertex] = entries[chosen];
    const stale = (push) => entries[push][2] !== null && entries[push][2] <= q.show;
    const kind = (key === takenKey ? 1 : 0) + (stale(taken) && !stale(chosen) ? 2 : 0);
    return filledText(entryWhys[kind], { taken: labels[q.right], takenKey, takenVertex, key, vertex });
  }

  function finish(verdict) {
    view.show(exerciseOf(graph).finished);
    question.replaceChildren();
    if (verdict) question.append(element("span", "exercise-verdict", verdict), " ");
    question.append(filledText(words.done, { score: scoreText() }));
    const all = totals();
    if (graphs > 1 && all.done) question.append(" ", filledText(page.words.allDone, { score: scoreOf(all.right, all.asked) }));
    feedback.textContent = state.mistakes.length === 0 ? words.noMistakes : words.mistakes;
    summary.replaceChildren(...state.mistakes.map(({ q, answer: chosen, why }) => {
      const link = element("a", "", filledText(words.stepLinkText, { step: q.step }));
      link.href = filledText(words.stepLink, { step: q.step });
      const item = element("li");
      item.append(...filled(words.mistake, { link, question: q.ask, answer: chosen, why }));
      return item;
    }));
    // On a page of several graphs, the next one is a press away.
    setAnswers(graphs > 1 ? [button(page.words.newGraph, () => view.openGraph((graph + 1) % graphs), "go-on")] : []);
    queueHeading.hidden = queue.hidden = true;
  }

  // Start again: every graph's progress forgotten, from the first graph's first question.
  function startAgain() {
    progress = [];
    if (view.graph() !== 0) view.openGraph(0); // which begins it, in Your turn
    else {
      useGraph(0);
      begin();
    }
    forget();
  }

  // --- The progress kept -------------------------------------------------------
  //
  // Under the page's own key (page_writer.h: progress), JSON:
  //   {graph, level, graphs: [{at, answers: [[question, answer], ...]} or null, ...]}
  // graph: the one on show; level: by index; by graph, the question on show
  // and every answer given, in order, by the answer's place among those
  // offered. A browser that refuses storage (a private window, a sandboxed
  // frame) throws: the page then keeps its progress only while it is open.

  function store() {
    try {
      return window.localStorage;
    } catch {
      return null;
    }
  }

  function save() {
    const kept = { graph, level, graphs: progress.map((p) => (p ? { at: p.at, answers: p.log } : null)) };
    try {
      store()?.setItem(page.progress, JSON.stringify(kept));
    } catch {
      // refused: kept while the page is open
    }
  }

  function forget() {
    try {
      store()?.removeItem(page.progress);
    } catch {
      // nothing was kept
    }
  }

  // The progress kept, checked against the questions, or null: anything
  // else there (an older page's, a hand's) is let go of.
  function read() {
    let text = null;
    try {
      text = store()?.getItem(page.progress) ?? null;
    } catch {
      return null;
    }
    if (text === null) return null;
    const whole = (n, least, most) => Number.isInteger(n) && n >= least && n <= most;
    try {
      const kept = JSON.parse(text);
      if (!whole(kept.graph, 0, graphs - 1) || !whole(kept.level, 0, levels.length - 1)) return null;
      if (!Array.isArray(kept.graphs) || kept.graphs.length > graphs) return null;
      for (let g = 0; g < kept.graphs.length; g++) {
        const one = kept.graphs[g];
        if (one === null) continue;
        const asked = exerciseOf(g).questions;
        if (!whole(one.at, -1, asked.length) || !Array.isArray(one.answers)) return null;
        if (one.at < 0 && one.answers.length > 0) return null;
        let before = -1;
        for (const pair of one.answers) {
          if (!Array.isArray(pair) || pair.length !== 2) return null;
          const [n, i] = pair;
          if (!whole(n, before + 1, Math.min(one.at, asked.length - 1)) || !whole(i, 0, 1e6)) return null;
          if (i !== asked[n].right && i >= offeredAt(asked[n], g).labels.length) return null;
          if (n === one.at && i === asked[n].right) return null; // a right answer moves on
          before = n;
        }
      }
      return kept;
    } catch {
      return null;
    }
  }

  // Replays what was kept: each graph's answers counted again.
  function restore(kept) {
    chooseLevel(kept.level);
    kept.graphs.forEach((one, g) => {
      if (one === null) return;
      useGraph(g);
      for (const [n, i] of one.answers) {
        const { labels, pushes } = offeredAt(questions[n], g);
        count(n, i, labels, pushes);
      }
      state.at = one.at;
      const lastAnswer = one.answers[one.answers.length - 1];
      if (lastAnswer && lastAnswer[0] === one.at && lastAnswer[1] !== questions[one.at].right) state.pending = lastAnswer[1];
    });
    useGraph(view.graph());
    if (kept.graph !== view.graph()) view.openGraph(kept.graph, true); // at the step the address names
  }

  // --- In and out of the exercise ---------------------------------------------

  let on = false;

  function enter() {
    on = true;
    toggle.setAttribute("aria-pressed", "true");
    panel.hidden = false;
    document.body.classList.add("practising");
    view.lend(true);
    if (location.hash !== words.address) history.replaceState(null, "", words.address);
    showScore();
    if (state.at < 0) begin();
    else present("");
  }

  // Back to the viewer: at the step the address names, or where the
  // exercise stood.
  function leave(addressGiven) {
    on = false;
    toggle.setAttribute("aria-pressed", "false");
    panel.hidden = true;
    document.body.classList.remove("practising");
    if (!addressGiven) {
      const shown = state.at >= 0 && state.at < questions.length ? questions[state.at].show : state.at < 0 ? 0 : exerciseOf(graph).finished;
      history.replaceState(null, "", filledText(words.stepLink, { step: shown }));
    }
    view.lend(false);
  }

  // Another graph on show: in Your turn, its questions, where they stood.
  view.watchGraphs((g) => {
    useGraph(g);
    save();
    if (!on) return;
    view.lend(true);
    showScore();
    if (state.at < 0) begin();
    else present("");
  });

  toggle.addEventListener("click", () => (on ? leave(false) : enter()));
  window.addEventListener("hashchange", (event) => {
    const address = new URL(event.newURL).hash;
    if (address === words.address && !on) enter();
    else if (address !== words.address && on) leave(true);
  });

  // The digit keys press the first nine answers (or Go on).
  document.addEventListener("keydown", (event) => {
    if (!on || event.altKey || event.ctrlKey || event.metaKey || !/^[1-9]$/.test(event.key)) return;
    const target = event.target;
    if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement) return;
    const pressable = Array.from(answers.querySelectorAll("button:not(:disabled)"));
    const chosen = pressable[Number(event.key) - 1];
    if (!chosen) return;
    event.preventDefault();
    chosen.click();
  });

  toggle.textContent = words.yourTurn;
  panel.setAttribute("aria-label", words.yourTurn);
  chooseLevel(0);
  const kept = read();
  if (kept) {
    restore(kept);
    // Every script of the page has run by DOMContentLoaded: each hears where the learner stands.
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", tell, { once: true });
    else tell();
  }
  if (view.openedWith === words.address) enter();
})();
