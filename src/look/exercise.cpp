// The questions of "Your turn", from the record of the run (look/exercise.h).
#include "look/exercise.h"

#include <algorithm>
#include <utility>

void Exercise::runStarted(const Standing& start) {
  // The start's entry, alone; pushes are kept in their order from here on.
  for (const Standing::Waiting& waiting : start.queue) {
    entries_.resize(std::max<std::size_t>(entries_.size(), waiting.push + 1));
    entries_[waiting.push] = waiting.entry;
    waiting_.push_back(waiting.push);
  }
  std::sort(waiting_.begin(), waiting_.end());
  for (const RunGraph::QueueEntry& entry : entries_) entryTexts_.push_back(say_.entry(entry));
  staleFrom_.assign(entries_.size(), -1);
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
    staleFrom_.resize(entries_.size(), -1);
    waiting_.push_back(changed.pushed);
  }
  for (const int push : changed.turnedStale) {
    staleFrom_.resize(std::max<std::size_t>(staleFrom_.size(), push + 1), -1);
    staleFrom_[push] = now.step;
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
                         {},
                         waiting_};
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    which.answers.push_back(entryTexts_[waiting_[i]]);
    if (waiting_[i] == s.takenPush) which.right = static_cast<int>(i);
  }
  questions_.push_back(std::move(which));

  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), s.takenPush), waiting_.end());
  const int joins = s.stale ? 1 : 0;
  questions_.push_back({ExerciseQuestion::Kind::Joins,
                        step,
                        step - 1,
                        ExerciseSentences::joinsQuestion(s, say_),
                        {ExerciseSentences::kJoins, ExerciseSentences::kStale},
                        joins,
                        twoWhys(joins, ExerciseSentences::joinsWhy(s, say_)),
                        waiting_});
}

void Exercise::edgeExamined(const Standing& s) {
  const int lowers = s.lowered ? 0 : 1;
  questions_.push_back({ExerciseQuestion::Kind::Lowers,
                        s.step,
                        s.step - 1,
                        ExerciseSentences::lowersQuestion(s, say_),
                        {ExerciseSentences::kLowers, ExerciseSentences::kChangesNothing},
                        lowers,
                        twoWhys(lowers, ExerciseSentences::lowersWhy(s, say_)),
                        waiting_});
}

std::vector<std::string> Exercise::twoWhys(int right, std::string wrong) {
  std::vector<std::string> whys(2);
  whys[1 - right] = std::move(wrong);
  return whys;
}

std::vector<std::string> Exercise::entryWhys() const {
  const bool named = say_.names() != nullptr;
  std::vector<std::string> out;
  for (const bool passingStale : {false, true}) {
    for (const bool tie : {false, true})
      out.push_back(ExerciseSentences::wrongEntryWhy(tie, passingStale, named));
  }
  return out;
}

int Exercise::entryWhyKind(int taken, int chosen, std::int64_t shown) const {
  const auto stale = [&](int push) { return staleFrom_[push] >= 0 && staleFrom_[push] <= shown; };
  const bool tie = entries_[taken].key == entries_[chosen].key;
  return (tie ? 1 : 0) + (stale(taken) && !stale(chosen) ? 2 : 0);
}

std::string Exercise::whyOf(const ExerciseQuestion& q, std::size_t answer) const {
  if (q.kind != ExerciseQuestion::Kind::Entry) return q.whys.at(answer);
  const int taken = q.queue.at(static_cast<std::size_t>(q.right));
  const int chosen = q.queue.at(answer);
  if (chosen == taken) return "";
  const std::string pattern = entryWhys()[entryWhyKind(taken, chosen, q.shown)];
  const std::pair<const char*, std::string> values[] = {
      {"{taken}", entryTexts_[taken]},
      {"{takenKey}", say_.weight(entries_[taken].key)},
      {"{takenVertex}", say_.vertex(entries_[taken].vertex)},
      {"{key}", say_.weight(entries_[chosen].key)},
      {"{vertex}", say_.vertex(entries_[chosen].vertex)},
  };
  // One pass, so that a name holding braces is never filled in again.
  std::string out;
  for (std::size_t at = 0; at < pattern.size();) {
    bool filled = false;
    for (const auto& [name, value] : values) {
      if (pattern.compare(at, std::char_traits<char>::length(name), name) == 0) {
        out += value;
        at += std::char_traits<char>::length(name);
        filled = true;
        break;
      }
    }
    if (!filled) out += pattern[at++];
  }
  return out;
}
