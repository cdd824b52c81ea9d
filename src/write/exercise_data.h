// exerciseData: the questions of "Your turn" (look/exercise.h) as the
// page's exercise script (src/page/exercise.js) reads them, JSON in the
// page's #exercise-data. The script only applies it: every text, answer,
// verdict and rule is here.
//
//   words       {yourTurn, address, startAgain, goOn, right, wrong, wrongMark, score,
//               kindScore, queue, done, noMistakes, mistakes, mistake,
//               stepLink, stepLinkText}: the exercise's own texts, a
//               {name} in one filled in by the script
//   kinds       [{name, answers}, ...], by kind number: its name in the
//               score, and the labels of the buttons its questions offer,
//               in order (null for an entry's question: the entries
//               waiting)
//   levels      [{label, kinds: [kind, ...]}, ...], the first the default
//   questions   in the run's order, each
//     kind     0 which entry leaves, 1 joins or stale, 2 lowers the key;
//              with edges 1 joins or dropped, 2 goes into the queue; with
//              indexed 2 inserted, decreased or nothing (and no 1)
//     step     the step that answers it, and its link
//     show     the page's position shown while it waits
//     ask      the question
//     answers  its buttons' labels, in order, where they are not its kind's
//     gone     the entry, by push number, that has left the queue while
//              it waits, though the position shown still holds it
//     right    the right one, by its place in the answers
//     why      a question of two or three answers: what a wrong one has
//              missed, in one sentence (the same for each wrong one)
//     whys     an entry's question of the edges or indexed queue: by
//              answer, what picking it has missed ("" for the right one);
//              the keys queue's use entryWhys instead
//   entryWhys  what a wrong answer to an entry's question has missed, as
//              a pattern of the entry taken's {taken}, {takenKey},
//              {takenVertex} and the one chosen's {key}, {vertex}: by
//              kind, 1 where the two keys are equal, plus 2 where the
//              entry taken is stale at the position shown and the one
//              chosen is not
//   entries    by push number, [key, vertex, the step from which it is
//              stale, or null]: the entries' parts, for the patterns
//   finished   the page's position shown once every question is answered
//
// The entries waiting while a question waits are the page's queue at
// the position shown (page_writer.h), in the order of pushes, without
// `gone`: an entry's question offers them as its answers, and the page
// lists them. The data holds no copy of the queue or of its entries.
//
// Cost: O(the questions and the pushes), whatever the queue's length, with
// keys; with edges and indexed, O(queue) more per entry's question. Tested through
// the page (tests/exercise_test.cpp, tests/page/exercise.test.mjs).
#pragma once

#include <string>

#include "look/exercise.h"

std::string exerciseData(const Exercise& exercise);
