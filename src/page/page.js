// The page of a run of Prim's algorithm: steps back and forth through it.
//
// prim-trace-file --html writes the page: neato's drawing of the graph,
// and the run as JSON in #run-data, in the form that
// src/write/page_writer.h sets out. Every text, look and mark comes with
// the data; this script only puts each where it goes. A look is what the
// program's DOT says of an element; this script turns it into the SVG
// attributes that neato draws the same DOT with, so that the picture of
// each step is the one neato draws of it. Zooming and panning change the
// picture's viewBox alone, never its looks.
"use strict";

(function () {
  const data = JSON.parse(document.getElementById("run-data").textContent);
  // The markup's texts, each where it names its place.
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = data.words[element.dataset.text];
  for (const element of document.querySelectorAll("[data-label]")) element.setAttribute("aria-label", data.words[element.dataset.label]);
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
  const vertexOf = new Map(); // node group by vertex number, from neato's title
  for (const group of nodeGroups) {
    const title = group.querySelector("title");
    if (title) vertexOf.set(Number(title.textContent), group);
  }
  // neato places a note by its own guess at the text's width; the browser's
  // fonts differ, and a note's text changes: each is centred on its vertex.
  for (const group of nodeGroups) {
    const shape = group.querySelector("ellipse");
    const texts = group.querySelectorAll("text");
    if (shape && texts.length > 0) {
      texts[texts.length - 1].setAttribute("text-anchor", "middle");
      texts[texts.length - 1].setAttribute("x", shape.getAttribute("cx"));
    }
  }
  // neato titles them with the DOT's numbers; a person hovering reads names.
  for (const [x, group] of vertexOf) {
    if (data.vertexNames[x] !== undefined) group.querySelector("title").textContent = data.vertexNames[x];
  }
  edgeGroups.forEach((group, e) => {
    const title = group?.querySelector("title");
    if (title && data.edgeTitles[e] !== undefined) title.textContent = data.edgeTitles[e];
  });

  // --- The state at a position, from the changes of all before it --------

  // A state holds, as the position's data names them, the looks and rows
  // by element, and the queue as a list of entries in the order shown, each
  // { push: its number in the order of pushes, text, stale }.
  function emptyState() {
    return {
      vertices: [], edges: [], rows: [], queue: [], queueHeading: "", focus: [-1, -1],
      positionLine: "", sliderText: "", taken: 0, trace: "", sentence: "",
    };
  }

  function copy(state) {
    return {
      ...state,
      vertices: state.vertices.slice(), edges: state.edges.slice(), rows: state.rows.slice(),
      queue: state.queue.map((entry) => ({ ...entry })),
    };
  }

  function apply(state, change) {
    for (const [x, ...look] of change.vertices) state.vertices[x] = look;
    for (const [e, ...look] of change.edges) state.edges[e] = look;
    for (const [x, ...row] of change.rows) state.rows[x] = row;
    for (const [sign, push, before, text] of change.queue) {
      const at = state.queue.findIndex((entry) => entry.push === (sign === "+" ? before : push));
      if (sign === "+") {
        state.queue.splice(at < 0 ? state.queue.length : at, 0, { push, text, stale: false });
      } else if (sign === "-") {
        if (at >= 0) state.queue.splice(at, 1);
      } else if (at >= 0) {
        state.queue[at].stale = true;
      }
    }
    for (const name of ["queueHeading", "focus", "positionLine", "sliderText", "taken", "trace", "sentence"]) {
      state[name] = change[name];
    }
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
    if (noteText && noteText.textContent !== note) noteText.textContent = note;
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
  const queueHeading = el("queue-heading");
  const tableBody = document.querySelector("#vertices tbody");
  const rows = data.vertexNames.map((name) => {
    const row = document.createElement("tr");
    for (let i = 0; i < 4; i++) row.appendChild(document.createElement("td"));
    row.cells[0].textContent = name;
    tableBody.appendChild(row);
    return row;
  });

  function draw(state, position) {
    state.vertices.forEach((look, x) => { if (!same(look, drawn.vertices[x])) drawVertex(x, look); });
    state.edges.forEach((look, e) => { if (!same(look, drawn.edges[e])) drawEdge(e, look); });
    state.rows.forEach((row, x) => {
      if (same(row, drawn.rows[x])) return;
      const [inTree, key, parent, marks] = row;
      const cells = rows[x].cells;
      cells[1].textContent = inTree;
      cells[2].textContent = key;
      cells[3].textContent = parent;
      rows[x].className = marks;
    });
    queue.replaceChildren();
    queueHeading.textContent = state.queueHeading;
    // The numbers are the list's own, written out, so that no box can cut them.
    for (const [i, { text, stale }] of state.queue.entries()) {
      const item = document.createElement("li");
      const number = document.createElement("span");
      number.className = "number";
      number.textContent = `${i + 1}.`;
      item.appendChild(number);
      item.appendChild(document.createTextNode(" "));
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
    if (sentence.textContent !== state.sentence) sentence.textContent = state.sentence;
    positionText.textContent = state.positionLine;
    slider.value = String(position);
    slider.setAttribute("aria-valuetext", state.sliderText);
    el("first").disabled = el("back").disabled = el("previous-entry").disabled = position === 0;
    el("last").disabled = el("next").disabled = el("next-entry").disabled = position === last;
    Object.assign(drawn, copy(state));
  }

  // --- The view of the picture -------------------------------------------------

  // The view is a part of neato's whole drawing, of its shape: `scale`
  // times larger, its middle at (x, y) in the drawing's own units.
  const kMostScale = 40;
  const kZoomStep = 1.5;
  const drawnBox = svg?.viewBox.baseVal; // live: it follows the view
  const whole = drawnBox ? { x: drawnBox.x, y: drawnBox.y, width: drawnBox.width, height: drawnBox.height } : null;
  const view = whole ? { scale: 1, x: whole.x + whole.width / 2, y: whole.y + whole.height / 2 } : null;
  const follow = el("follow");

  function setView(scale, x, y) {
    if (!view) return;
    view.scale = Math.min(Math.max(scale, 1), kMostScale);
    const width = whole.width / view.scale;
    const height = whole.height / view.scale;
    // Never past the drawing's edges.
    view.x = Math.min(Math.max(x, whole.x + width / 2), whole.x + whole.width - width / 2);
    view.y = Math.min(Math.max(y, whole.y + height / 2), whole.y + whole.height - height / 2);
    svg.setAttribute("viewBox", `${view.x - width / 2} ${view.y - height / 2} ${width} ${height}`);
    // Zoomed in, a drag moves the picture; at the whole graph, it scrolls the page.
    svg.style.touchAction = view.scale > 1 ? "none" : "pan-y";
    el("zoom-out").disabled = el("zoom-whole").disabled = view.scale === 1;
    el("zoom-in").disabled = view.scale === kMostScale;
  }

  // A point of the screen in the drawing's units.
  function drawingPoint(clientX, clientY) {
    const point = new DOMPoint(clientX, clientY).matrixTransform(svg.getScreenCTM().inverse());
    return { x: point.x, y: point.y };
  }

  // Zooms by `factor`, keeping the drawing's point under (clientX, clientY) there.
  function zoomAbout(factor, clientX, clientY) {
    if (!view) return;
    const at = clientX === undefined
      ? { x: view.x, y: view.y }
      : drawingPoint(clientX, clientY);
    const scale = Math.min(Math.max(view.scale * factor, 1), kMostScale);
    const kept = view.scale / scale;
    setView(scale, at.x + (view.x - at.x) * kept, at.y + (view.y - at.y) * kept);
  }

  // With Follow on, the vertex walked and the entry examined stay in view
  // as the run steps; a zoom keeps what is under the pointer instead.
  function keepFocusInView() {
    if (!view || view.scale === 1 || follow.getAttribute("aria-pressed") !== "true") return;
    const [x, e] = drawn.focus;
    const groups = [vertexOf.get(x), edgeGroups[e]].filter(Boolean);
    if (groups.length === 0) return;
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    for (const group of groups) {
      const box = group.getBoundingClientRect();
      const a = drawingPoint(box.left, box.top);
      const b = drawingPoint(box.right, box.bottom);
      left = Math.min(left, a.x); top = Math.min(top, a.y);
      right = Math.max(right, b.x); bottom = Math.max(bottom, b.y);
    }
    const width = whole.width / view.scale;
    const height = whole.height / view.scale;
    const inside = left >= view.x - width / 2 && right <= view.x + width / 2 &&
      top >= view.y - height / 2 && bottom <= view.y + height / 2;
    if (!inside) setView(view.scale, (left + right) / 2, (top + bottom) / 2);
  }

  if (svg) {
    setView(1, view.x, view.y);
    svg.addEventListener("wheel", (event) => {
      if (event.ctrlKey && !event.deltaY) return;
      event.preventDefault();
      zoomAbout(Math.exp(-event.deltaY * (event.deltaMode === 1 ? 0.05 : 0.002)), event.clientX, event.clientY);
    }, { passive: false });
    // One pointer drags the view; two pinch it.
    const pointers = new Map();
    let pinch = null;
    const pinchOf = () => {
      const [a, b] = [...pointers.values()];
      return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    };
    svg.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
      svg.setPointerCapture(event.pointerId);
      if (pointers.size === 2) pinch = pinchOf();
    });
    svg.addEventListener("pointermove", (event) => {
      const before = pointers.get(event.pointerId);
      if (!before) return;
      const now = { x: event.clientX, y: event.clientY };
      pointers.set(event.pointerId, now);
      if (pointers.size === 2 && pinch) {
        const next = pinchOf();
        if (pinch.distance > 0) zoomAbout(next.distance / pinch.distance, next.x, next.y);
        pinch = next;
      } else if (pointers.size === 1 && view.scale > 1) {
        const a = drawingPoint(before.x, before.y);
        const b = drawingPoint(now.x, now.y);
        setView(view.scale, view.x - (b.x - a.x), view.y - (b.y - a.y));
      }
    });
    const lift = (event) => {
      pointers.delete(event.pointerId);
      pinch = null;
    };
    svg.addEventListener("pointerup", lift);
    svg.addEventListener("pointercancel", lift);
  }
  // + and - zoom about the middle, then bring the step into view if followed.
  const zoomStep = (factor) => {
    zoomAbout(factor);
    keepFocusInView();
  };
  el("zoom-in").addEventListener("click", () => zoomStep(kZoomStep));
  el("zoom-out").addEventListener("click", () => zoomStep(1 / kZoomStep));
  el("zoom-whole").addEventListener("click", () => setView(1, 0, 0));
  follow.addEventListener("click", () => {
    follow.setAttribute("aria-pressed", follow.getAttribute("aria-pressed") === "true" ? "false" : "true");
    keepFocusInView();
  });

  // The picture's weights, at the whole graph's view, against the least
  // size that can be read.
  function sayIfTooSmall() {
    const note = el("small");
    if (!svg || !note.hidden) return; // said once
    const weights = svg.querySelectorAll("g.edge text");
    if (weights.length === 0 || view.scale !== 1) return;
    let least = Infinity;
    for (const text of weights) {
      least = Math.min(least, parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a);
    }
    if (least < data.readablePixels) {
      note.textContent = data.words.small;
      note.hidden = false;
    }
  }

  // --- The legend ---------------------------------------------------------------

  const kSvg = "http://www.w3.org/2000/svg";
  function shape(name, attributes) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    return element;
  }
  for (const [kind, fill, stroke, penwidth, dashed, doubleCircle, meaning, sample] of data.legend) {
    const item = document.createElement("li");
    if (kind === "stale") {
      const entry = document.createElement("span");
      entry.className = "stale-sample";
      entry.textContent = sample;
      item.appendChild(entry);
    } else {
      const swatch = shape("svg", { width: 40, height: 24, viewBox: "0 0 40 24", "aria-hidden": "true" });
      const dash = dashed === 1 ? { "stroke-dasharray": "5,2" } : {};
      if (kind === "vertex") {
        swatch.appendChild(shape("circle", { cx: 20, cy: 12, r: 8, fill, stroke, "stroke-width": penwidth, ...dash }));
        if (doubleCircle === 1) swatch.appendChild(shape("circle", { cx: 20, cy: 12, r: 11, fill: "none", stroke, "stroke-width": penwidth }));
      } else {
        swatch.appendChild(shape("line", { x1: 2, y1: 12, x2: 38, y2: 12, stroke, "stroke-width": penwidth, ...dash }));
      }
      item.appendChild(swatch);
    }
    item.appendChild(document.createTextNode(" " + meaning));
    el("legend").appendChild(item);
  }

  // --- Moving ---------------------------------------------------------------

  let current = -1; // nothing drawn yet
  let lent = false; // the exercise (exercise.js) holds the view: see runView below

  function positionFromAddress() {
    const match = /^#step=(\d+)$/.exec(window.location.hash);
    if (!match) return Math.max(current, 0); // not a step: where the page is, or its start
    return Math.min(Number(match[1]), last);
  }

  function show(position) {
    const target = Math.min(Math.max(position, 0), last);
    if (target !== current) {
      current = target;
      draw(stateAt(current), current);
      keepFocusInView();
    }
    if (lent) return; // the address is the exercise's, and nothing plays
    const address = "#step=" + current;
    if (window.location.hash !== address) history.replaceState(null, "", address);
    if (current === last || (playTo !== null && current >= playTo)) stopPlaying();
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
  for (const [stepsPerSecond, label] of data.speeds) speed.add(new Option(label, String(stepsPerSecond)));
  const play = el("play");
  let timer = null;
  let playTo = null; // where playing stops before the end; null: the end

  // The button says what a press does: a screen reader hears it as it is.
  function stopPlaying() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    playTo = null;
    play.textContent = data.words.play;
  }

  function tick() {
    timer = setTimeout(tick, 1000 / Number(speed.value));
    show(current + 1);
  }

  function startPlaying(to) {
    if (current === last) show(0);
    playTo = to;
    play.textContent = data.words.pause;
    timer = setTimeout(tick, 1000 / Number(speed.value));
  }

  function togglePlay() {
    if (timer !== null) stopPlaying();
    else startPlaying(null);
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
  play.addEventListener("click", togglePlay);
  el("play-entry").addEventListener("click", () => {
    stopPlaying();
    if (current === last) show(0);
    startPlaying(entryStep(+1));
  });
  slider.max = String(last);
  slider.addEventListener("input", () => show(Number(slider.value)));
  window.addEventListener("hashchange", () => { if (!lent) show(positionFromAddress()); });

  const controls = el("controls");
  const keys = {
    ArrowLeft: () => show(current - 1),
    ArrowRight: () => show(current + 1),
    Home: () => show(0),
    End: () => show(last),
    "+": () => zoomStep(kZoomStep),
    "=": () => zoomStep(kZoomStep),
    "-": () => zoomStep(1 / kZoomStep),
    "0": () => setView(1, 0, 0),
  };
  // These scroll the page, unless a control of the run has the focus.
  const controlKeys = {
    PageUp: () => show(entryStep(-1)),
    PageDown: () => show(entryStep(+1)),
    " ": togglePlay,
  };
  const inControls = (target) => target instanceof Element && controls.contains(target);
  document.addEventListener("keydown", (event) => {
    if (lent || event.altKey || event.ctrlKey || event.metaKey) return; // the exercise's, or the browser's
    if (event.target instanceof HTMLSelectElement) return; // its own keys
    const action = keys[event.key] ?? (inControls(event.target) ? controlKeys[event.key] : undefined);
    if (!action) return;
    event.preventDefault(); // also a focused button's own Space, and the slider's own keys
    action();
  });
  document.addEventListener("keyup", (event) => {
    if (event.key === " " && !lent && inControls(event.target) && !(event.target instanceof HTMLSelectElement)) event.preventDefault();
  });

  // On a phone the controls are a bar fixed at the bottom: the page ends
  // above it, so that it hides nothing.
  if (window.ResizeObserver) {
    new ResizeObserver(() => {
      const fixed = getComputedStyle(controls).position === "fixed";
      document.body.style.paddingBottom = fixed ? `${controls.offsetHeight + 12}px` : "";
    }).observe(controls);
  }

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
    // The entries waiting at a position, each {push, text}, in the order of pushes.
    queueAt: (position) => stateAt(position).queue.map(({ push, text }) => ({ push, text })).sort((a, b) => a.push - b.push),
  };

  // The printed sets (print.js) draw each position they print, then the
  // one on show again, at the whole graph's view.
  window.primTracePage = {
    data,
    shown: () => current,
    drawAt: (position) => draw(stateAt(position), position),
    redraw: () => draw(stateAt(current), current),
    wholeView: whole ? `${whole.x} ${whole.y} ${whole.width} ${whole.height}` : null,
  };

  show(positionFromAddress());
  sayIfTooSmall();
})();
