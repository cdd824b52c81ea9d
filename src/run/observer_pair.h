// ObserverPair: two observers of one record of a run, told each event in
// turn, so that one run feeds both the page and its exercise
// (look/exercise.h) without being run again.
//
//   ObserverPair both(page, exercise);
//   RunRecorder recorder(V, both);
//
// Cost: none beyond the two. Tested through the page and its exercise
// (tests/exercise_test.cpp, tests/page/).
#pragma once

#include "run/run_recorder.h"

class ObserverPair : public RunObserver {
 public:
  ObserverPair(RunObserver& first, RunObserver& second) : first_(first), second_(second) {}

  void runStarted(const Standing& start) override {
    first_.runStarted(start);
    second_.runStarted(start);
  }
  // Both hear every step; the run ends there when either says so.
  bool stepTaken(const Standing& now, const StepChanges& changed) override {
    const bool firstGoesOn = first_.stepTaken(now, changed);
    const bool secondGoesOn = second_.stepTaken(now, changed);
    return firstGoesOn && secondGoesOn;
  }
  void treeGrown(const Standing& end) override {
    first_.treeGrown(end);
    second_.treeGrown(end);
  }

 private:
  RunObserver& first_;
  RunObserver& second_;
};
