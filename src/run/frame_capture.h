// FrameCapture: an observer of a run's record that keeps the standing of
// one step (0: before the first), or of the finished run, and counts the
// steps: what a single picture (--dot, --dot=N) is drawn from.
//
//   FrameCapture frame(9);              // std::nullopt keeps the finished run
//   RunRecorder recorder(V, frame);
//   g.primMST(recorder, src);
//   if (frame.hasFrame()) draw(frame.shown());
//
// Cost: one copy of the standing. Tested through the pictures
// (tests/run_picture_test.cpp).
#pragma once

#include <cstdint>
#include <optional>

#include "run/run_recorder.h"
#include "run/standing.h"

class FrameCapture : public RunObserver {
 public:
  // frame: the step to keep, from 0; none keeps the finished run.
  explicit FrameCapture(std::optional<std::int64_t> frame) : frame_(frame) {}

  void runStarted(const Standing& start) override {
    if (frame_ == 0) shown_ = start;
  }
  bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
    steps_ = now.step;
    if (now.step == frame_) shown_ = now;
    return true;  // a picture never waits
  }
  void treeGrown(const Standing& end) override {
    if (!frame_) shown_ = end;
  }

  // The number of examined entries: the run's pauses, counted to its end.
  std::int64_t steps() const { return steps_; }
  // False when the frame asked for lies beyond the run's last pause.
  bool hasFrame() const { return !frame_ || *frame_ <= steps_; }
  const Standing& shown() const { return shown_; }

 private:
  std::optional<std::int64_t> frame_;
  std::int64_t steps_ = 0;
  Standing shown_;
};
