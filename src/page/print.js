// The page's printed sets: a position to a landscape page, so that the
// print dialog's "Save as PDF" makes a handout or a slide deck.
//
// The data's print control names its choices and the pages of each
// (src/write/page_writer.h); this script only draws each page's position
// with page.js, copies its picture, its panel and the legend of the marks
// into #print-set, and empties it once the browser has printed. A page
// for positions from..to says the sentence of each of them, so that the
// page of a walk says why it was walked (a stale entry: that it is
// stale). The picture takes all the sheet's room that the panel leaves
// (the style sheet sizes it by the drawing's shape). A page too full for
// the sheet is scaled down as a whole, so that nothing of it is ever cut
// or falls onto the next sheet.
"use strict";

(function () {
  const page = window.primTracePage;
  if (!page || !page.data.print) return;
  const { data } = page;
  const positions = data.positions;
  const kSentence = 11; // a position's sentence (src/write/page_writer.h)
  const el = (id) => document.getElementById(id);
  const set = el("print-set");
  const control = el("print-control");
  const sentence = el("sentence");

  // The parts of the panel that a printed page holds, in its order, and
  // the legend of the marks.
  function panelParts() {
    return [
      el("trace").previousElementSibling, // its heading
      el("trace"),
      el("queue-heading"),
      el("queue").previousElementSibling, // how the queue is ordered
      el("queue"),
      el("vertices").previousElementSibling, // its heading
      el("vertices"),
      el("legend").previousElementSibling, // its heading
      el("legend"),
    ];
  }

  // A copy that can sit beside the original: ids are the live page's.
  function copyOf(element) {
    const copied = element.cloneNode(true);
    copied.removeAttribute("id");
    for (const inner of copied.querySelectorAll("[id]")) inner.removeAttribute("id");
    copied.removeAttribute("aria-live");
    return copied;
  }

  function part(className, children) {
    const box = document.createElement("div");
    box.className = className;
    for (const child of children) box.appendChild(child);
    return box;
  }

  // One sheet: the position `to`, with the trace lines of positions from..to.
  function sheet([from, to, at]) {
    page.drawAt(to);
    const fit = part("print-fit", []);
    const title = document.createElement("p");
    title.className = "print-title";
    title.textContent = document.title;
    const position = document.createElement("p");
    position.className = "print-position";
    position.textContent = at || el("position").textContent;
    fit.appendChild(part("print-head", [title, position]));

    const picture = document.querySelector("#picture svg");
    const figure = document.createElement("figure");
    figure.className = "print-picture";
    if (picture) {
      const drawing = copyOf(picture);
      if (page.wholeView) drawing.setAttribute("viewBox", page.wholeView);
      drawing.removeAttribute("style");
      const box = drawing.viewBox.baseVal;
      if (box && box.width > 0 && box.height > 0) figure.style.setProperty("--shape", String(box.width / box.height));
      figure.appendChild(drawing);
    }
    const [traceHeading, trace, queueHeading, queueNote, queue, tableHeading, table, legendHeading, legend] =
      panelParts().map(copyOf);
    const walk = positions.slice(from, to + 1);
    const said = walk.map((position) => {
      const one = document.createElement("p");
      one.className = "sentence";
      one.textContent = position[kSentence];
      return one;
    });
    const traceText = walk.map(page.traceOf).filter(Boolean).join("\n");
    trace.textContent = traceText;
    const steps = part("print-steps", [part("print-said", said)]);
    if (traceText) steps.append(traceHeading, trace);
    const side = part("print-side", [part("print-queue", [queueHeading, queueNote, queue]),
      part("print-table", [tableHeading, table]), part("print-legend", [legendHeading, legend])]);
    fit.appendChild(part("print-body", [figure, steps, side]));

    const one = part("print-page", [fit]);
    set.appendChild(one);
    return one;
  }

  // Under a picture that leaves room below it (a graph drawn wide), the
  // legend takes that room when it fits there, in two columns, and leaves
  // the side column to the queue and the table.
  function legendUnderPicture(one) {
    const body = one.querySelector(".print-body");
    const figure = one.querySelector(".print-picture");
    const legend = one.querySelector(".print-legend");
    const side = legend.parentElement;
    if (body.clientHeight - figure.offsetHeight < legend.offsetHeight / 3) return; // no room for it in two columns
    figure.appendChild(legend);
    if (figure.offsetHeight > body.clientHeight) side.appendChild(legend);
  }

  // Scales a sheet's content down until it fits the sheet: laid out on a
  // sheet as much larger as it is scaled, so that its text wraps less.
  function fitToSheet(one) {
    legendUnderPicture(one);
    const fit = one.firstElementChild;
    let scale = 1;
    for (let tries = 0; tries < 4; tries++) {
      const height = fit.scrollHeight; // as laid out, before the scale
      if (height <= fit.clientHeight) return;
      scale *= (fit.clientHeight / height) * 0.98;
      fit.style.width = fit.style.height = `${100 / scale}%`;
      fit.style.transform = `scale(${scale})`;
      fit.style.setProperty("--scale", String(scale));
    }
  }

  let prepared = false;

  function pagesOf(choice) {
    if (choice.pages === "shown") return [[page.shown(), page.shown(), ""]];
    if (choice.pages === "all") return positions.map((_, p) => [p, p, ""]);
    return choice.pages;
  }

  function prepare(choice) {
    clear();
    // Drawing each page's position changes the sentence: none of it is read out.
    const live = sentence.getAttribute("aria-live");
    sentence.setAttribute("aria-live", "off");
    const sheets = pagesOf(choice).map(sheet);
    page.redraw();
    if (live !== null) sentence.setAttribute("aria-live", live);
    document.body.classList.add("printing");
    sheets.forEach(fitToSheet);
    prepared = true;
  }

  function clear() {
    set.replaceChildren();
    document.body.classList.remove("printing");
    prepared = false;
  }

  // The control: a button that shows the choices, each of which prints.
  const [thisStep] = data.print.choices;
  const toggle = document.createElement("button");
  toggle.type = "button";
  toggle.id = "print";
  toggle.textContent = data.print.label;
  toggle.setAttribute("aria-expanded", "false");
  toggle.setAttribute("aria-controls", "print-choices");
  const choices = document.createElement("div");
  choices.id = "print-choices";
  choices.className = "print-choices";
  choices.setAttribute("role", "group");
  choices.setAttribute("aria-label", data.print.label);
  choices.hidden = true;
  const open = (shown) => {
    choices.hidden = !shown;
    toggle.setAttribute("aria-expanded", String(shown));
  };
  for (const choice of data.print.choices) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = choice.label;
    button.addEventListener("click", () => {
      open(false);
      prepare(choice);
      toggle.focus();
      window.print();
    });
    choices.appendChild(button);
  }
  const note = document.createElement("p");
  note.className = "note";
  note.textContent = data.print.note;
  choices.appendChild(note);
  toggle.addEventListener("click", () => open(choices.hidden));
  choices.addEventListener("keydown", (event) => {
    if (event.key !== "Escape") return;
    open(false);
    toggle.focus();
  });
  control.append(toggle, choices);
  control.hidden = false;

  // The browser's own Print prints the step on show, as the page shows it.
  window.addEventListener("beforeprint", () => { if (!prepared) prepare(thisStep); });
  window.addEventListener("afterprint", clear);
})();
