// The page of a run of Prim's algorithm: steps back and forth through it.
//
// prim-trace-file --html writes the page: neato's drawing of the graph,
// and the run as JSON in #run-data, in the form that
// src/write/page_writer.h sets out. Every text, look and mark comes with
// the data; this script only puts each where it goes. A look is what the
// program's DOT says of an element; this script turns it into the SVG
// attributes that neato draws the same DOT with, so that the picture of
// each step is the one neato draws of it.
"use strict";

(function () {
  const data = JSON.parse(document.getElementById("run-data").textContent);
  const positions = data.positions;
  const last = positions.length - 1; // the finished tree; 0: before the first step
  const svg = document.querySelector("#picture svg");
  const nodeGroups = svg ? Array.from(svg.querySelectorAll("g.node")) : [];
  // neato numbers the edges in the order of the DOT (id "edge1" is the
  // first), but writes them in an order of its own.
  const edgeGroups = [];
  if (svg) {
    for (const group of svg.querySelectorAll("g.edge")) {
      const number = /^edge(\d+)$/.exec(group.id);
      if (number) edgeGroups[Number(number[1]) - 1] = group;
    }
  }
  const captionTexts = svg ? Array.from(svg.querySelectorAll("g.graph > text")) : [];
  const vertexOf = new Map(); // node group by vertex number, from its title
  for (const group of nodeGroups) {
    const title = group.querySelector("title");
    if (title) vertexOf.set(Number(title.textContent), group);
  }

  // --- The state at a position, from the changes of all before it --------

  // The queue is a list of entries in the order shown, each
  // { n: its number in the order of pushes, text, stale }.
  function emptyState() {
    return { v: [], e: [], c: [], t: [], q: [], at: "", mark: "", taken: 0, trace: "", say: "" };
  }

  function copy(state) {
    return {
      v: state.v.slice(), e: state.e.slice(), c: state.c.slice(), t: state.t.slice(),
      q: state.q.map((entry) => ({ ...entry })), at: state.at, mark: state.mark,
      taken: state.taken, trace: state.trace, say: state.say,
    };
  }

  function apply(state, change) {
    for (const [x, ...look] of change.v) state.v[x] = look;
    for (const [e, ...look] of change.e) state.e[e] = look;
    for (const [i, text] of change.c) state.c[i] = text;
    for (const [x, ...row] of change.t) state.t[x] = row;
    for (const [sign, n, before, text] of change.q) {
      const at = state.q.findIndex((entry) => entry.n === (sign === "+" ? before : n));
      if (sign === "+") {
        state.q.splice(at < 0 ? state.q.length : at, 0, { n, text, stale: false });
      } else if (sign === "-") {
        if (at >= 0) state.q.splice(at, 1);
      } else if (at >= 0) {
        state.q[at].stale = true;
      }
    }
    state.at = change.at;
    state.mark = change.mark;
    state.taken = change.taken;
    state.trace = change.trace;
    state.say = change.say;
  }

  // States every so many positions, so that a jump replays few changes.
  const kEvery = 256;
  const checkpoints = new Map();
  function stateAt(position) {
    let from = Math.floor(position / kEvery) * kEvery; // a checkpoint holds the state there
    while (from > 0 && !checkpoints.has(from)) from -= kEvery;
    const state = from > 0 ? copy(checkpoints.get(from)) : emptyState();
    for (let p = from > 0 ? from + 1 : 0; p <= position; p++) {
      apply(state, positions[p]);
      if (p > 0 && p % kEvery === 0 && !checkpoints.has(p)) checkpoints.set(p, copy(state));
    }
    return state;
  }

  // --- Drawing a state -----------------------------------------------------

  function setDash(element, dashed) {
    if (dashed) {
      element.setAttribute("stroke-dasharray", "5,2");
    } else {
      element.removeAttribute("stroke-dasharray");
    }
  }

  function drawVertex(x, look) {
    const group = vertexOf.get(x);
    if (!group || !look) return;
    const [note, fill, outline, penwidth, dashed] = look;
    const ellipses = group.querySelectorAll("ellipse, polygon");
    ellipses.forEach((shape, i) => {
      if (i === 0) shape.setAttribute("fill", fill);
      shape.setAttribute("stroke", outline);
      shape.setAttribute("stroke-width", String(penwidth));
      setDash(shape, dashed === 1);
    });
    const texts = group.querySelectorAll("text");
    const noteText = texts[texts.length - 1];
    if (noteText && noteText.textContent !== note) {
      noteText.textContent = note;
      // neato centres a label by its width; a new text is centred on the vertex.
      const shape = ellipses[0];
      if (shape && shape.hasAttribute("cx")) {
        noteText.setAttribute("text-anchor", "middle");
        noteText.setAttribute("x", shape.getAttribute("cx"));
      }
    }
  }

  function drawEdge(e, look) {
    const group = edgeGroups[e];
    if (!group || !look) return;
    const [colour, weightColour, penwidth, style, boldWeight] = look;
    const path = group.querySelector("path");
    if (path) {
      path.setAttribute("stroke", colour);
      path.setAttribute("stroke-width", String(penwidth));
      setDash(path, style === "dashed");
    }
    const weight = group.querySelector("text");
    if (weight) {
      weight.setAttribute("fill", weightColour);
      if (boldWeight === 1) {
        weight.setAttribute("font-weight", "bold");
      } else {
        weight.removeAttribute("font-weight");
      }
    }
  }

  const drawn = emptyState(); // what the picture and the panel show now
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

  const el = (id) => document.getElementById(id);
  const slider = el("slider");
  const positionText = el("position");
  const sentence = el("sentence");
  const trace = el("trace");
  const queue = el("queue");
  const tableBody = document.querySelector("#vertices tbody");
  const rows = data.vertices.map((name) => {
    const row = document.createElement("tr");
    for (let i = 0; i < 4; i++) row.appendChild(document.createElement("td"));
    row.cells[0].textContent = name;
    tableBody.appendChild(row);
    return row;
  });

  function draw(state, position) {
    state.v.forEach((look, x) => { if (!same(look, drawn.v[x])) drawVertex(x, look); });
    state.e.forEach((look, e) => { if (!same(look, drawn.e[e])) drawEdge(e, look); });
    state.c.forEach((text, i) => {
      if (text !== drawn.c[i] && captionTexts[i]) captionTexts[i].textContent = text;
    });
    state.t.forEach((row, x) => {
      if (same(row, drawn.t[x])) return;
      const [inTree, key, parent, marks] = row;
      const cells = rows[x].cells;
      cells[1].textContent = inTree;
      cells[2].textContent = key;
      cells[3].textContent = parent;
      rows[x].className = marks;
    });
    queue.replaceChildren();
    if (state.q.length === 0) {
      const item = document.createElement("li");
      item.textContent = data.words.emptyQueue;
      queue.appendChild(item);
    }
    for (const { text, stale } of state.q) {
      const item = document.createElement("li");
      const entry = document.createElement("span");
      entry.className = "entry";
      entry.textContent = text;
      item.appendChild(entry);
      if (stale) {
        item.className = "stale";
        item.appendChild(document.createTextNode(data.words.stale));
      }
      queue.appendChild(item);
    }
    trace.textContent = state.trace;
    if (sentence.textContent !== state.say) sentence.textContent = state.say;
    positionText.textContent = state.at;
    slider.value = String(position);
    slider.setAttribute("aria-valuetext", state.mark);
    el("first").disabled = el("back").disabled = el("previous-entry").disabled = position === 0;
    el("last").disabled = el("next").disabled = el("next-entry").disabled = position === last;
    Object.assign(drawn, copy(state));
  }

  // --- Moving ---------------------------------------------------------------

  let current = -1; // nothing drawn yet
  let lent = false; // the exercise (exercise.js) holds the view: see runView below

  function positionFromAddress() {
    const match = /^#step=(\d+)$/.exec(window.location.hash);
    if (!match) return 0;
    return Math.min(Number(match[1]), last);
  }

  function show(position) {
    const target = Math.min(Math.max(position, 0), last);
    if (target !== current) {
      current = target;
      draw(stateAt(current), current);
    }
    if (lent) return; // the address is the exercise's, and nothing plays
    const address = "#step=" + current;
    if (window.location.hash !== address) history.replaceState(null, "", address);
    if (current === last) stopPlaying();
  }

  // The next or previous step at which an entry leaves the queue.
  function entryStep(direction) {
    for (let p = current + direction; p >= 1 && p < last; p += direction) {
      if (positions[p].taken === 1) return p;
    }
    return direction > 0 ? last : 0;
  }

  const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
  const speed = el("speed");
  let timer = null;

  function stopPlaying() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    el("play").textContent = "Play";
    el("play").setAttribute("aria-pressed", "false");
  }

  function tick() {
    show(current + 1);
    if (timer !== null) timer = setTimeout(tick, 1000 / Number(speed.value));
  }

  function togglePlay() {
    if (timer !== null) {
      stopPlaying();
      return;
    }
    if (current === last) show(0);
    el("play").textContent = "Pause";
    el("play").setAttribute("aria-pressed", "true");
    timer = setTimeout(tick, 1000 / Number(speed.value));
  }

  // With less motion asked for, playing goes no faster than a step a second.
  function fitSpeedToMotion() {
    for (const option of speed.options) {
      option.disabled = reducedMotion.matches && Number(option.value) > 1;
    }
    if (reducedMotion.matches && Number(speed.value) > 1) speed.value = "0.5";
  }
  fitSpeedToMotion();
  reducedMotion.addEventListener("change", fitSpeedToMotion);
  speed.value = reducedMotion.matches ? "0.5" : "1";

  el("first").addEventListener("click", () => show(0));
  el("back").addEventListener("click", () => show(current - 1));
  el("next").addEventListener("click", () => show(current + 1));
  el("last").addEventListener("click", () => show(last));
  el("previous-entry").addEventListener("click", () => show(entryStep(-1)));
  el("next-entry").addEventListener("click", () => show(entryStep(+1)));
  el("play").addEventListener("click", togglePlay);
  slider.max = String(last);
  slider.addEventListener("input", () => show(Number(slider.value)));
  window.addEventListener("hashchange", () => { if (!lent) show(positionFromAddress()); });

  const keys = {
    ArrowLeft: () => show(current - 1),
    ArrowRight: () => show(current + 1),
    Home: () => show(0),
    End: () => show(last),
    PageUp: () => show(entryStep(-1)),
    PageDown: () => show(entryStep(+1)),
    " ": togglePlay,
  };
  document.addEventListener("keydown", (event) => {
    const action = keys[event.key];
    if (!action || lent || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.target instanceof HTMLSelectElement) return; // its own keys
    event.preventDefault(); // also a focused button's own Space, and the slider's own keys
    action();
  });
  document.addEventListener("keyup", (event) => {
    if (event.key === " " && !lent && !(event.target instanceof HTMLSelectElement)) event.preventDefault();
  });

  // The exercise borrows the view: while it is lent, the viewer's keys
  // and address are left alone, and it shows the positions asked for;
  // given back, it goes to the step its address names.
  window.runView = {
    openedWith: window.location.hash,
    lend(on) {
      lent = on;
      if (lent) stopPlaying();
      else show(positionFromAddress());
    },
    show,
  };

  show(positionFromAddress());
})();
