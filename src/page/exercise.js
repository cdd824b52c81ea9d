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
// Tested in headless Chromium (tests/page/exercise.test.mjs).
"use strict";

(function () {
  const view = window.runView;
  const panel = document.getElementById("exercise");
  const toggle = document.getElementById("your-turn");
  const source = document.getElementById("exercise-data");
  if (!view || !panel || !toggle || !source) return;
  const data = JSON.parse(source.textContent);
  // A run whose queue has no exercise: no Your turn.
  if (data === null) {
    toggle.hidden = true;
    return;
  }
  const { words, questions, levels, kinds } = data;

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
  bar.append(...levelButtons, button(words.startAgain, () => start()));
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

  let level = 0;
  let at = -1; // the question on show; questions.length: all answered; -1: not begun
  let asked = [];
  let right = [];
  let mistakes = [];
  let offered = []; // the labels of the answers on show
  let offeredPushes = []; // an entry's question: the entries on show, by push number

  const sum = (list) => list.reduce((a, b) => a + b, 0);
  const askedAt = (q) => levels[level].kinds.includes(q.kind);
  function nextFrom(i) {
    while (i < questions.length && !askedAt(questions[i])) i++;
    return i;
  }

  function chooseLevel(i) {
    level = i; // from the next question on
    levelButtons.forEach((b, j) => b.setAttribute("aria-pressed", String(j === i)));
  }

  function showScore() {
    const parts = [element("strong", "", scoreText())];
    kinds.forEach(({ name }, kind) => {
      if (asked[kind] > 0) {
        parts.push(element("span", "", filledText(words.kindScore, { kind: name, right: right[kind], asked: asked[kind] })));
      }
    });
    score.replaceChildren(...parts);
  }
  const scoreText = () => filledText(words.score, { right: sum(right), asked: sum(asked) });

  // Answers as buttons; a keyboard learner keeps the focus among them.
  function setAnswers(list) {
    const hadFocus = answers.contains(document.activeElement);
    answers.replaceChildren(...list);
    const first = list.find((b) => !b.disabled);
    if (first && hadFocus) first.focus();
  }

  function start() {
    at = nextFrom(0);
    asked = kinds.map(() => 0);
    right = kinds.map(() => 0);
    mistakes = [];
    showScore();
    present("");
  }

  function present(verdict) {
    feedback.replaceChildren();
    summary.replaceChildren();
    if (at >= questions.length) {
      finish(verdict);
      return;
    }
    const q = questions[at];
    view.show(q.show);
    const waiting = view.queueAt(q.show).filter(({ push }) => push !== q.gone);
    offered = q.answers ?? kinds[q.kind].answers ?? waiting.map(({ text }) => text);
    offeredPushes = waiting.map(({ push }) => push);
    question.replaceChildren();
    if (verdict) question.append(element("span", "exercise-verdict", verdict), " ");
    question.append(q.ask);
    setAnswers(offered.map((label, i) => button(label, () => answer(i))));
    queue.replaceChildren(...waiting.map(({ text }) => element("li", "", text)));
    queueHeading.hidden = queue.hidden = false;
  }

  function answer(i) {
    const q = questions[at];
    asked[q.kind]++;
    if (i === q.right) {
      right[q.kind]++;
      showScore();
      at = nextFrom(at + 1);
      present(words.right);
      return;
    }
    const why = whyOf(q, i);
    mistakes.push({ q, answer: offered[i], why });
    showScore();
    question.replaceChildren(q.ask); // the last answer's "Right." is no longer news
    feedback.replaceChildren(...filled(words.wrong, { answer: offered[i], why }));
    // The buttons stay, marked, and the run goes on along its own way.
    const marked = offered.map((label, j) => {
      const b = button(label, () => {}, j === q.right ? "right" : j === i ? "chosen" : "");
      if (j === i) b.dataset.mark = words.wrongMark; // shown by the style sheet, after the label
      b.disabled = true;
      return b;
    });
    const goOn = button(words.goOn, () => {
      at = nextFrom(at + 1);
      present("");
    }, "go-on");
    setAnswers([...marked, goOn]);
  }

  // What answer i to q has missed: a question of two answers says it; for
  // an entry, the pattern the data names for the two entries, filled in.
  function whyOf(q, i) {
    if (q.why !== undefined) return q.why;
    const taken = offeredPushes[q.right];
    const chosen = offeredPushes[i];
    const [takenKey, takenVertex] = data.entries[taken];
    const [key, vertex] = data.entries[chosen];
    const stale = (push) => data.entries[push][2] !== null && data.entries[push][2] <= q.show;
    const kind = (key === takenKey ? 1 : 0) + (stale(taken) && !stale(chosen) ? 2 : 0);
    return filledText(data.entryWhys[kind], { taken: offered[q.right], takenKey, takenVertex, key, vertex });
  }

  function finish(verdict) {
    view.show(data.finished);
    question.replaceChildren();
    if (verdict) question.append(element("span", "exercise-verdict", verdict), " ");
    question.append(filledText(words.done, { score: scoreText() }));
    feedback.textContent = mistakes.length === 0 ? words.noMistakes : words.mistakes;
    summary.replaceChildren(...mistakes.map(({ q, answer: chosen, why }) => {
      const link = element("a", "", filledText(words.stepLinkText, { step: q.step }));
      link.href = filledText(words.stepLink, { step: q.step });
      const item = element("li");
      item.append(...filled(words.mistake, { link, question: q.ask, answer: chosen, why }));
      return item;
    }));
    setAnswers([]);
    queueHeading.hidden = queue.hidden = true;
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
    if (at < 0) start();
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
      const shown = at < questions.length ? questions[at].show : data.finished;
      history.replaceState(null, "", filledText(words.stepLink, { step: shown }));
    }
    view.lend(false);
  }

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
  if (view.openedWith === words.address) enter();
})();
