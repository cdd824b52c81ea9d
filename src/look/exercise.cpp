// The questions of "Your turn", from the record of the run (look/exercise.h).
#include "look/exercise.h"

#include <algorithm>

void Exercise::runStarted(const Standing& start) {
  // The start's entry, alone; pushes are kept in their order from here on.
  for (const Standing::Waiting& waiting : start.queue) {
    entries_.resize(std::max<std::size_t>(entries_.size(), waiting.push + 1));
    entries_[waiting.push] = waiting.entry;
    waiting_.push_back(waiting.push);
  }
  std::sort(waiting_.begin(), waiting_.end());
  for (const RunGraph::QueueEntry& entry : entries_) entryTexts_.push_back(say_.entry(entry));
}

bool Exercise::stepTaken(const Standing& now, const StepChanges& changed) {
  if (now.firstOfWalk) entryLeaves(now, now.step);
  edgeExamined(now);
  if (changed.pushed >= 0) {
    const RunGraph::QueueEntry pushed{now.examined.weight, now.examined.v};
    entries_.resize(std::max<std::size_t>(entries_.size(), changed.pushed + 1));
    entries_[changed.pushed] = pushed;
    entryTexts_.resize(entries_.size());
    entryTexts_[changed.pushed] = say_.entry(pushed);
    waiting_.push_back(changed.pushed);
  }
  return true;  // the exercise never stops a run
}

void Exercise::treeGrown(const Standing& end) {
  // A start without edges leaves the queue with no step to show it: its
  // outcome is the finished tree.
  if (end.step == 0 && end.takenPush >= 0) entryLeaves(end, 1);
  finishedPosition_ = end.step + 1;
}

void Exercise::entryLeaves(const Standing& s, std::int64_t step) {
  ExerciseQuestion which{ExerciseQuestion::Kind::Entry,
                         step,
                         step - 1,
                         ExerciseSentences::kWhichEntry,
                         {},
                         0,
                         "",
                         waiting_};
  std::vector<int> tied;  // the vertices of the other entries of the same key
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const int push = waiting_[i];
    which.answers.push_back(entryTexts_[push]);
    if (push == s.takenPush) which.right = static_cast<int>(i);
    const RunGraph::QueueEntry& other = entries_[push];
    if (push != s.takenPush && other.key == s.taken.key) tied.push_back(other.vertex);
  }
  std::sort(tied.begin(), tied.end());
  which.why = ExerciseSentences::whichEntryWhy(s, say_, waiting_.size(), tied);
  questions_.push_back(std::move(which));

  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), s.takenPush), waiting_.end());
  questions_.push_back({ExerciseQuestion::Kind::Joins,
                        step,
                        step - 1,
                        ExerciseSentences::joinsQuestion(s, say_),
                        {ExerciseSentences::kJoins, ExerciseSentences::kStale},
                        s.stale ? 1 : 0,
                        ExerciseSentences::joinsWhy(s, say_),
                        waiting_});
}

void Exercise::edgeExamined(const Standing& s) {
  questions_.push_back({ExerciseQuestion::Kind::Lowers,
                        s.step,
                        s.step - 1,
                        ExerciseSentences::lowersQuestion(s, say_),
                        {ExerciseSentences::kLowers, ExerciseSentences::kChangesNothing},
                        s.lowered ? 0 : 1,
                        ExerciseSentences::lowersWhy(s, say_),
                        waiting_});
}
