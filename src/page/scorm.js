// The page's score in a course's gradebook: a learning platform that
// opens the page as a SCORM 1.2 activity (prim-trace-file --scorm) offers
// it an object named API in a window above it or in the window that opened
// it. This script looks for it as SCORM 1.2 says; where there is none, it
// does nothing at all. Where there is one, it opens the session
// (LMSInitialize); after each report of "Your turn" (the CustomEvent
// "exercise-progress" on document, detail {right, asked, done}, from
// exercise.js) it sets the score in percent and the lesson's status,
// incomplete until the exercise is done on every graph, then passed or
// failed against the pass mark in <html data-pass="N"> (80 without it),
// and commits (LMSCommit), never undoing a finished run's grade; when the page goes away (pagehide) it sets the
// time spent and ends the session (LMSFinish), once.
// Tested in headless Chromium under scorm-again's SCORM 1.2 runtime
// (tests/page/scorm.test.mjs).
"use strict";

(function () {
  // SCORM 1.2's search: up the frames from `start`, at most this many
  // steps, as the standard's own API wrapper climbs.
  const kMostParents = 7;
  const kDefaultPass = 80;

  // A window of another origin throws on any look at what it holds: it
  // holds no API of ours.
  function apiOf(win) {
    try {
      return win.API ?? null;
    } catch {
      return null;
    }
  }
  function findApi(start) {
    let win = start;
    for (let tries = 0; apiOf(win) === null; tries++) {
      if (tries === kMostParents || win.parent === null || win.parent === win) return null;
      win = win.parent;
    }
    return apiOf(win);
  }
  const api = findApi(window) ?? (window.opener ? findApi(window.opener) : null);
  if (api === null || String(api.LMSInitialize("")) !== "true") return;

  const openedAt = performance.now();
  const shown = Number(document.documentElement.dataset.pass);
  const pass = Number.isInteger(shown) && shown >= 0 && shown <= 100 ? shown : kDefaultPass;
  let finished = false;
  // A finished run's grade, this session's or one before: practice after
  // it (Start again, another try) never sets it back to incomplete, and a
  // later finish replaces it only with a score at least as high, so that
  // a gradebook never loses a pass.
  const recorded = String(api.LMSGetValue("cmi.core.lesson_status"));
  let graded = recorded === "passed" || recorded === "failed"
    ? Number(api.LMSGetValue("cmi.core.score.raw")) || 0 : null;

  document.addEventListener("exercise-progress", (event) => {
    if (finished) return;
    const { right, asked, done } = event.detail;
    const raw = asked > 0 ? Math.round((100 * right) / asked) : 0;
    if (graded !== null && (!done || raw < graded)) return;
    if (done) graded = raw;
    api.LMSSetValue("cmi.core.score.raw", String(raw));
    api.LMSSetValue("cmi.core.score.min", "0");
    api.LMSSetValue("cmi.core.score.max", "100");
    api.LMSSetValue("cmi.core.lesson_status", !done ? "incomplete" : raw >= pass ? "passed" : "failed");
    api.LMSCommit("");
  });

  // SCORM 1.2's time span, HHHH:MM:SS.SS, in hundredths.
  function timeSpan(milliseconds) {
    const hundredths = Math.min(Math.round(milliseconds / 10), 9999 * 360000 + 359999);
    const pad = (n, width) => String(n).padStart(width, "0");
    const seconds = Math.floor(hundredths / 100) % 60;
    return `${pad(Math.floor(hundredths / 360000), 4)}:${pad(Math.floor(hundredths / 6000) % 60, 2)}:` +
      `${pad(seconds, 2)}.${pad(hundredths % 100, 2)}`;
  }

  window.addEventListener("pagehide", () => {
    if (finished) return;
    finished = true;
    api.LMSSetValue("cmi.core.session_time", timeSpan(performance.now() - openedAt));
    api.LMSFinish("");
  });
})();
