// FrameCapture: an observer of a run's record that keeps the standing of
// one step, or of the finished run, and counts the steps: what a single
// picture (--dot, --dot=N) is drawn from.
//
//   FrameCapture frame(9);              // 0 keeps the finished run
//   RunRecorder recorder(V, frame);
//   g.primMST(recorder, src);
//   if (frame.hasFrame()) draw(frame.shown());
//
// Cost: one copy of the standing. Tested through the pictures
// (tests/run_picture_test.cpp).
#pragma once

#include <cstdint>

#include "run/run_recorder.h"
#include "run/standing.h"

class FrameCapture : public RunObserver {
 public:
  // frame: the step to keep, from 1; 0 keeps the finished run.
  explicit FrameCapture(std::int64_t frame) : frame_(frame) {}

  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
    steps_ = now.step;
    if (now.step == frame_) shown_ = now;
    return true;  // a picture never waits
  }
  void treeGrown(const Standing& end) override {
    if (frame_ == 0) shown_ = end;
  }

  // The number of examined entries: the run's pauses, counted to its end.
  std::int64_t steps() const { return steps_; }
  // False when the frame asked for lies beyond the run's last pause.
  bool hasFrame() const { return frame_ <= steps_; }
  const Standing& shown() const { return shown_; }

 private:
  std::int64_t frame_;
  std::int64_t steps_ = 0;
  Standing shown_;
};
