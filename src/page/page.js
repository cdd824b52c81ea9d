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
//
// A page of several graphs (#page-data) shows one at a time: New graph
// opens the next one's viewer, whose drawing takes the picture's place
// and whose listeners go with it once another graph is shown.
"use strict";

(function () {
  const el = (id) => document.getElementById(id);
  const openedWith = window.location.hash; // before the first position shown writes its own
  const pageData = JSON.parse(el("page-data").textContent);
  const graphs = pageData.graphs.length;
  // Each graph's data, read once it is first shown: graph 1's is #run-data.
  const parsed = [];
  const runData = (g) => (parsed[g] ??= JSON.parse(el(g === 0 ? "run-data" : `run-data-${g + 1}`).textContent));
  const data = runData(0);
  // The markup's texts, each where it names its place.
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = data.words[element.dataset.text];
  for (const element of document.querySelectorAll("[data-label]")) element.setAttribute("aria-label", data.words[element.dataset.label]);

  let lent = false; // the exercise (exercise.js) holds the view: see runView below
  const controls = el("controls");

  // The viewer of one graph: `data` its, its drawing in #picture. Every
  // listener it adds to the page goes with `signal`, once another graph is shown.
  // `initial`: the position to show first; none: the address's.
  function openViewer(data, signal, initial) {
    const positions = data.positions;
    el("drawn-by").textContent = data.words.drawnBy; // its engine may be another graph's
    // A position: [vertices, edges, rows, queue, queue heading, focus vertex,
    // focus edge, position line, slider text, taken, trace, sentence].
    const kTaken = 9;
    const kTrace = 10;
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
        queue: state.queue.slice(), // entries are replaced, never changed in place
      };
    }

    // Applies a position's changes to a state; `touched`, when given, gathers
    // the vertices, edges and rows they name.
    function apply(state, change, touched) {
      const [vertices, edges, rows, queue, heading, focusVertex, focusEdge, positionLine, sliderText, taken, traceText, said] = change;
      for (const [x, note, look] of vertices) {
        state.vertices[x] = [note, ...data.vertexLooks[look]];
        touched?.vertices.add(x);
      }
      for (const [e, look] of edges) {
        state.edges[e] = data.edgeLooks[look];
        touched?.edges.add(e);
      }
      for (const [x, look, key, parent] of rows) {
        const [inTree, marks] = data.rowLooks[look];
        state.rows[x] = [inTree, key, parent, marks];
        touched?.rows.add(x);
      }
      for (const [sign, push, before, text] of queue) {
        const at = state.queue.findIndex((entry) => entry.push === (sign === "+" ? before : push));
        if (sign === "+") {
          state.queue.splice(at < 0 ? state.queue.length : at, 0, { push, text, stale: false });
        } else if (sign === "-") {
          if (at >= 0) state.queue.splice(at, 1);
        } else if (at >= 0) {
          state.queue[at] = { ...state.queue[at], stale: true };
        }
      }
      Object.assign(state, {
        queueHeading: data.queueHeadings[heading], focus: [focusVertex, focusEdge], positionLine,
        sliderText, taken, trace: traceText, sentence: said,
      });
    }

    function noneTouched() {
      return { vertices: new Set(), edges: new Set(), rows: new Set() };
    }

    // What the positions after `from` up to `to` change, gathered.
    function touchedBetween(from, to) {
      const touched = noneTouched();
      for (let p = from + 1; p <= to; p++) {
        const [vertices, edges, rows] = positions[p];
        for (const [x] of vertices) touched.vertices.add(x);
        for (const [e] of edges) touched.edges.add(e);
        for (const [x] of rows) touched.rows.add(x);
      }
      return touched;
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

    // The state on show, and the looks and rows the picture and the table
    // show now, by element: a draw changes only the elements whose look it changes.
    let drawn = emptyState();
    const shown = { vertices: [], edges: [], rows: [] };
    const sameLook = (a, b) => a === b || (a !== undefined && b !== undefined && a.length === b.length && a.every((v, i) => v === b[i]));

    const slider = el("slider");
    const positionText = el("position");
    const sentence = el("sentence");
    const trace = el("trace");
    const queue = el("queue");
    const queueHeading = el("queue-heading");
    const tableBody = document.querySelector("#vertices tbody");
    tableBody.replaceChildren();
    queue.replaceChildren();
    el("legend").replaceChildren();
    el("small").hidden = true;
    const rows = data.vertexNames.map((name) => {
      const row = document.createElement("tr");
      for (let i = 0; i < 4; i++) row.appendChild(document.createElement("td"));
      row.cells[0].textContent = name;
      tableBody.appendChild(row);
      return row;
    });

    function drawRow(x, row) {
      const [inTree, key, parent, marks] = row;
      const cells = rows[x].cells;
      cells[1].textContent = inTree;
      cells[2].textContent = key;
      cells[3].textContent = parent;
      rows[x].className = marks;
    }

    // The queue's items, by push number; each knows the number and the
    // staleness it shows.
    const itemOf = new Map();
    function queueItem({ text, stale }) {
      const item = document.createElement("li");
      const number = document.createElement("span");
      number.className = "number";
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
      item.shownNumber = 0;
      item.shownStale = stale;
      item.shownText = text;
      return item;
    }

    // The list changes item by item: the entries gone leave, the new ones
    // join where they go, and an entry turned stale is marked. The order of
    // the entries waiting never changes, so one pass finds each place.
    function drawQueue(entries) {
      if (entries.length === 0) {
        queue.replaceChildren();
        itemOf.clear();
      } else {
        const waiting = new Set();
        for (const { push } of entries) waiting.add(push);
        for (const [push, item] of itemOf) {
          if (!waiting.has(push)) {
            item.remove();
            itemOf.delete(push);
          }
        }
      }
      let next = queue.firstElementChild;
      entries.forEach((entry, i) => {
        let item = itemOf.get(entry.push);
        // An entry whose key fell in place (the indexed queue) keeps its push, not its text.
        if (item && (item.shownStale !== entry.stale || item.shownText !== entry.text)) {
          const fresh = queueItem(entry);
          item.replaceWith(fresh);
          if (next === item) next = fresh;
          item = fresh;
          itemOf.set(entry.push, item);
        }
        if (!item) {
          item = queueItem(entry);
          itemOf.set(entry.push, item);
          queue.insertBefore(item, next);
        } else if (item !== next) {
          queue.insertBefore(item, next);
        } else {
          next = item.nextElementSibling;
        }
        // The numbers are the list's own, written out, so that no box can cut them.
        if (item.shownNumber !== i + 1) {
          item.firstChild.textContent = `${i + 1}.`;
          item.shownNumber = i + 1;
        }
      });
    }

    // Draws `state`, the state at `position`; `touched`: the elements whose
    // looks may differ from those on show (null: any).
    function draw(state, position, touched = null) {
      const each = (set, count, f) => {
        if (set) for (const i of set) f(i);
        else for (let i = 0; i < count; i++) f(i);
      };
      each(touched?.vertices, state.vertices.length, (x) => {
        const look = state.vertices[x];
        if (look && !sameLook(look, shown.vertices[x])) {
          drawVertex(x, look);
          shown.vertices[x] = look;
        }
      });
      each(touched?.edges, state.edges.length, (e) => {
        const look = state.edges[e];
        if (look && !sameLook(look, shown.edges[e])) {
          drawEdge(e, look);
          shown.edges[e] = look;
        }
      });
      each(touched?.rows, state.rows.length, (x) => {
        const row = state.rows[x];
        if (row && !sameLook(row, shown.rows[x])) {
          drawRow(x, row);
          shown.rows[x] = row;
        }
      });
      drawQueue(state.queue);
      if (queueHeading.textContent !== state.queueHeading) queueHeading.textContent = state.queueHeading;
      trace.textContent = state.trace;
      if (sentence.textContent !== state.sentence) sentence.textContent = state.sentence;
      positionText.textContent = state.positionLine;
      slider.value = String(position);
      slider.setAttribute("aria-valuetext", state.sliderText);
      el("first").disabled = el("back").disabled = el("previous-entry").disabled = position === 0;
      el("last").disabled = el("next").disabled = el("next-entry").disabled = position === last;
      drawn = state;
    }

    // Shows `position` after `from`, the position drawn: a short way on
    // applies the positions' changes to the state on show, a short way back
    // redraws what the positions between changed, and a long jump compares
    // every look once.
    const kShortWay = 64;
    function moveTo(position, from) {
      if (from >= 0 && position > from && position - from <= kShortWay) {
        const touched = noneTouched();
        for (let p = from + 1; p <= position; p++) apply(drawn, positions[p], touched);
        draw(drawn, position, touched);
      } else {
        const near = from >= 0 && Math.abs(position - from) <= kShortWay;
        const touched = near ? touchedBetween(Math.min(position, from), Math.max(position, from)) : null;
        draw(stateAt(position), position, touched);
      }
    }

    // A button disabled while it has the focus would drop it to the page,
    // where PageUp, PageDown and Space scroll instead of stepping: the focus
    // goes to the button of the other way.
    const partnerOf = {
      first: "last", "previous-entry": "next-entry", back: "next",
      last: "first", "next-entry": "previous-entry", next: "back",
      "zoom-in": "zoom-out", "zoom-out": "zoom-in", "zoom-whole": "zoom-in",
    };
    function keepingFocus(change) {
      const had = document.activeElement;
      change();
      if (!(had instanceof HTMLButtonElement) || !had.disabled || !(had.id in partnerOf)) return;
      const partner = el(partnerOf[had.id]);
      if (partner && !partner.disabled) partner.focus({ preventScroll: true });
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
      keepingFocus(() => {
        el("zoom-out").disabled = el("zoom-whole").disabled = view.scale === 1;
        el("zoom-in").disabled = view.scale === kMostScale;
      });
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
        event.preventDefault(); // a drag pans: it starts no selection of the page's text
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
    el("zoom-in").addEventListener("click", () => zoomStep(kZoomStep), { signal });
    el("zoom-out").addEventListener("click", () => zoomStep(1 / kZoomStep), { signal });
    el("zoom-whole").addEventListener("click", () => setView(1, 0, 0), { signal });
    follow.addEventListener("click", () => {
      follow.setAttribute("aria-pressed", follow.getAttribute("aria-pressed") === "true" ? "false" : "true");
      keepFocusInView();
    }, { signal });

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

    // --- The table of the three queues ---------------------------------------

    const queuesTable = el("queues");
    queuesTable.tHead.replaceChildren();
    queuesTable.tBodies[0].replaceChildren();
    data.queues.cells.forEach((cells, r) => {
      const row = document.createElement("tr");
      cells.forEach((text, i) => {
        const cell = document.createElement(r === 0 || i === 0 ? "th" : "td");
        if (r === 0) cell.scope = "col";
        else if (i === 0) cell.scope = "row";
        cell.textContent = text;
        row.appendChild(cell);
      });
      if (r === data.queues.shown) row.className = "shown";
      (r === 0 ? queuesTable.tHead : queuesTable.tBodies[0]).appendChild(row);
    });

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

    function positionFromAddress() {
      const match = /^#step=(\d+)$/.exec(window.location.hash);
      if (!match) return Math.max(current, 0); // not a step: where the page is, or its start
      return Math.min(Number(match[1]), last);
    }

    // The address names the position on show; replacing it costs the
    // browser more than a step, so it is written at most once a frame while
    // playing or dragging.
    let addressDue = false;
    let fromSlider = false;
    // Writes it now: one that was due at the next frame is then no longer due.
    function writeAddress() {
      addressDue = false;
      const address = "#step=" + current;
      if (window.location.hash !== address) history.replaceState(null, "", address);
    }

    function show(position) {
      const target = Math.min(Math.max(position, 0), last);
      if (target !== current) {
        const from = current;
        current = target;
        keepingFocus(() => moveTo(current, from));
        keepFocusInView();
      }
      if (!lent) bringWordsIntoView(sentence);
      if (lent) return; // the address is the exercise's, and nothing plays
      if (timer !== null || fromSlider) {
        // Playing and dragging move faster than the frames: the address follows at the next one.
        if (!addressDue) requestAnimationFrame(() => { if (addressDue && !lent && !signal.aborted) writeAddress(); });
        addressDue = true;
      } else {
        writeAddress();
      }
      if (current === last || (playTo !== null && current >= playTo)) stopPlaying();
    }

    // The next or previous step at which an entry leaves the queue.
    function entryStep(direction) {
      for (let p = current + direction; p >= 1 && p < last; p += direction) {
        if (positions[p][kTaken] === 1) return p;
      }
      return direction > 0 ? last : 0;
    }

    const reducedMotion = window.matchMedia("(prefers-reduced-motion: reduce)");
    const speed = el("speed");
    const speedsAdded = speed.options.length > 0; // the choice made stays from graph to graph
    if (!speedsAdded) for (const [stepsPerSecond, label] of data.speeds) speed.add(new Option(label, String(stepsPerSecond)));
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
    reducedMotion.addEventListener("change", fitSpeedToMotion, { signal });
    if (!speedsAdded) speed.value = reducedMotion.matches ? "0.5" : "1";

    el("first").addEventListener("click", () => show(0), { signal });
    el("back").addEventListener("click", () => show(current - 1), { signal });
    el("next").addEventListener("click", () => show(current + 1), { signal });
    el("last").addEventListener("click", () => show(last), { signal });
    el("previous-entry").addEventListener("click", () => show(entryStep(-1)), { signal });
    el("next-entry").addEventListener("click", () => show(entryStep(+1)), { signal });
    play.addEventListener("click", togglePlay, { signal });
    el("play-entry").addEventListener("click", () => {
      stopPlaying();
      if (current === last) show(0);
      startPlaying(entryStep(+1));
    }, { signal });
    slider.max = String(last);
    slider.addEventListener("input", () => {
      fromSlider = true;
      show(Number(slider.value));
      fromSlider = false;
    }, { signal });
    window.addEventListener("hashchange", () => {
      addressDue = false; // the one typed or followed holds
      if (!lent) show(positionFromAddress());
    }, { signal });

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
    }, { signal });
    document.addEventListener("keyup", (event) => {
      if (event.key === " " && !lent && inControls(event.target) && !(event.target instanceof HTMLSelectElement)) event.preventDefault();
    }, { signal });

    signal.addEventListener("abort", stopPlaying);
    show(initial ?? positionFromAddress());
    sayIfTooSmall();
    return {
      show,
      lend(on) {
        if (on) stopPlaying();
        else show(positionFromAddress());
      },
      // The entries waiting at a position, each {push, text}, in the order of pushes.
      queueAt: (position) => stateAt(position).queue.map(({ push, text }) => ({ push, text })).sort((a, b) => a.push - b.push),
      shown: () => current,
      drawAt: (position) => draw(stateAt(position), position),
      redraw: () => draw(stateAt(current), current),
      traceOf: (position) => position[kTrace],
      wholeView: whole ? `${whole.x} ${whole.y} ${whole.width} ${whole.height}` : null,
    };
  }

  // On a phone the controls are a bar fixed at the bottom: the page ends
  // above it, so that it hides nothing. The style sheet sizes the picture
  // by the heights of the header and the controls.
  const header = document.querySelector("body > header");
  if (window.ResizeObserver) {
    new ResizeObserver(() => {
      const fixed = getComputedStyle(controls).position === "fixed";
      document.body.style.paddingBottom = fixed ? `${controls.offsetHeight + 12}px` : "";
      document.documentElement.style.setProperty("--bar-height", `${controls.offsetHeight}px`);
      if (header) document.documentElement.style.setProperty("--header-height", `${header.offsetHeight}px`);
    }).observe(controls);
  }

  // The step's words in the room that the pinned picture (on a phone) or
  // the controls (above) and the bar leave on the screen, scrolled there
  // only if not wholly in it already: `first` and `last` bound them.
  const phone = window.matchMedia("(max-width: 879px)");
  const picture = el("picture");
  function bringWordsIntoView(first, last = first) {
    if (!first || first.offsetParent === null) return; // not shown
    const barShown = getComputedStyle(controls).position === "fixed" && controls.getClientRects().length > 0;
    const roomTop = phone.matches ? picture.offsetHeight : controls.getBoundingClientRect().bottom;
    const roomBottom = barShown ? controls.getBoundingClientRect().top : window.innerHeight;
    const top = first.getBoundingClientRect().top;
    const bottom = last.getBoundingClientRect().bottom;
    const pictureBottom = phone.matches ? picture.getBoundingClientRect().bottom : roomTop;
    if (top >= Math.max(pictureBottom, 0) && bottom <= roomBottom) return;
    const kMargin = 6;
    window.scrollTo({ top: Math.max(window.scrollY + top - roomTop - kMargin, 0), behavior: "instant" });
  }
  // The exercise's question and its answers (exercise.js), each time they change.
  const exercise = el("exercise");
  let wordsFrame = 0;
  new MutationObserver(() => {
    if (!lent || wordsFrame) return;
    wordsFrame = requestAnimationFrame(() => {
      wordsFrame = 0;
      const shown = [...exercise.children].filter((child) => child.offsetParent !== null && child.textContent !== "");
      const ask = exercise.querySelector(".exercise-question") ?? shown[0];
      const answers = exercise.querySelector(".exercise-answers");
      if (!ask) return;
      const last = answers && answers.childElementCount > 0 ? answers : ask;
      if (phone.matches) {
        const words = last.getBoundingClientRect().bottom - ask.getBoundingClientRect().top;
        const room = Math.max(window.innerHeight / 3 + 12, Math.min(0.67 * window.innerHeight, window.innerHeight - words - 24));
        document.documentElement.style.setProperty("--picture-room", `${Math.floor(room)}px`);
      }
      bringWordsIntoView(ask, last);
    });
  }).observe(exercise, { childList: true, subtree: true, characterData: true });

  // The exercise borrows the view: while it is lent, the viewer's keys
  // and address are left alone, and it shows the positions asked for;

  // The entries waiting at a position of graph g's data, each {push, text},
  // in the order of pushes: for the graphs not on show.
  function queueOf(g, position) {
    const waiting = new Map();
    const { positions } = runData(g);
    for (let p = 0; p <= position && p < positions.length; p++) {
      for (const [sign, push, , text] of positions[p][3]) {
        if (sign === "+") waiting.set(push, text);
        else if (sign === "-") waiting.delete(push);
      }
    }
    return [...waiting].map(([push, text]) => ({ push, text })).sort((a, b) => a.push - b.push);
  }

  // --- The graphs of the page ------------------------------------------------

  const figure = el("picture");
  const firstDrawing = figure.querySelector("svg")?.cloneNode(true); // as neato drew it
  const heading = document.querySelector("body > header .file");
  const newGraph = el("new-graph");
  let graph = 0; // the graph on show
  let controller = new AbortController();
  let viewer = openViewer(data, controller.signal);
  const graphWatchers = [];

  // print.js reads the data once, as the page opens: the graph on show's
  // positions and print pages are put into the arrays and objects it holds.
  const printed = { ...data, positions: data.positions.slice(), print: data.print && { ...data.print, choices: data.print.choices.map((c) => ({ ...c })) } };
  function printGraph(g) {
    const shownData = runData(g);
    printed.positions.length = 0;
    for (const position of shownData.positions) printed.positions.push(position);
    printed.print?.choices.forEach((choice, i) => { choice.pages = shownData.print.choices[i].pages; });
  }

  // Shows graph g from its first position, or from the address's
  // (`fromAddress`: a reload's), or, in Your turn, as the exercise asks.
  function openGraph(g, fromAddress = false) {
    if (g === graph || g < 0 || g >= graphs) return;
    controller.abort();
    controller = new AbortController();
    graph = g;
    const drawing = g === 0 ? firstDrawing?.cloneNode(true) : document.importNode(el(`picture-${g + 1}`).content.querySelector("svg"), true);
    figure.replaceChildren(...(drawing ? [drawing] : []));
    showGraphWords();
    printGraph(g);
    viewer = openViewer(runData(g), controller.signal, fromAddress ? undefined : 0);
    for (const watcher of graphWatchers) watcher(g);
  }

  function showGraphWords() {
    const { title, heading: name, shown } = pageData.graphs[graph];
    document.title = title;
    heading.textContent = name;
    el("graph-shown").textContent = shown;
  }

  el("seed").textContent = pageData.seed;
  el("graphs").hidden = graphs < 2 && pageData.seed === "";
  newGraph.textContent = pageData.words.newGraph;
  newGraph.hidden = graphs < 2;
  newGraph.addEventListener("click", () => openGraph((graph + 1) % graphs));
  showGraphWords();

  // The exercise borrows the view: while it is lent, the viewer's keys
  // and address are left alone, and it shows the positions asked for;
  // given back, it goes to the step its address names.
  window.runView = {
    openedWith,
    lend(on) {
      lent = on;
      viewer.lend(on);
    },
    show: (position) => viewer.show(position),
    // The entries waiting at a position of graph g (the one on show unless given).
    queueAt: (position, g = graph) => (g === graph ? viewer.queueAt(position) : queueOf(g, position)),
    graphs,
    graph: () => graph,
    openGraph,
    // watcher(g) once graph g is shown.
    watchGraphs: (watcher) => graphWatchers.push(watcher),
    page: pageData,
  };

  // The printed sets (print.js) draw each position they print, then the
  // one on show again, at the whole graph's view.
  window.primTracePage = {
    data: printed,
    shown: () => viewer.shown(),
    drawAt: (position) => viewer.drawAt(position),
    redraw: () => viewer.redraw(),
    traceOf: (position) => viewer.traceOf(position),
    get wholeView() { return viewer.wholeView; },
  };
})();