// exerciseData: the questions of "Your turn" (look/exercise.h) as the
// page's exercise script (src/page/exercise.js) reads them, JSON in the
// page's #exercise-data. The script only applies it: every text, answer,
// verdict and rule is here.
//
//   words       {yourTurn, address, startAgain, goOn, right, wrong, score,
//               kindScore, queue, done, noMistakes, mistakes, mistake,
//               stepLink, stepLinkText}: the exercise's own texts, a
//               {name} in one filled in by the script
//   kinds       the name of each kind of question, by its number
//   levels      [{label, kinds: [kind, ...]}, ...], the first the default
//   entries     each entry pushed, as the queue writes it, by push number
//   questions   in the run's order, each
//     kind     0 which entry leaves, 1 joins or stale, 2 lowers the key
//     step     the step that answers it, and its link
//     show     the page's position shown while it waits
//     ask      the question
//     answers  its buttons' labels, in order
//     right    the right one, by its place in answers
//     why      the right answer and its rule, in one sentence
//     queue    the entries waiting, by push number, in the order of pushes
//   finished   the page's position shown once every question is answered
//
// Cost: O(the questions and their queues). Tested through the page
// (tests/exercise_test.cpp, tests/page/exercise.test.mjs).
#pragma once

#include <string>

#include "look/exercise.h"

std::string exerciseData(const Exercise& exercise);
