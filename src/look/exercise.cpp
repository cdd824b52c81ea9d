// The questions of "Your turn", from the record of the run (look/exercise.h).
#include "look/exercise.h"

#include <algorithm>
#include <utility>

void Exercise::runStarted(const Standing& start) {
  // The start's entry, alone (none with edges); pushes are kept in their order from here on.
  queue_ = start.kind;
  // queue_ is set before this loop because keep() picks the wording of an entry's text by it.
  for (const Standing::Waiting& waiting : start.queue) {
    keep(waiting.push, waiting);
    waiting_.push_back(waiting.push);
  }
  std::sort(waiting_.begin(), waiting_.end());
}

// Serves a new push and a key decreased in place alike: a known push number has its slot
// overwritten, a new one grows the four arrays together, which stay indexed by push number. With 2
// entries, push 3 makes the size 4; keeping push 1 again leaves it at 4. Slots in between get -1
// for "no tree end" and "not stale".
void Exercise::keep(int push, const Standing::Waiting& waiting) {
  const auto size = std::max<std::size_t>(entries_.size(), static_cast<std::size_t>(push) + 1);
  entries_.resize(size);
  from_.resize(size, -1);
  entryTexts_.resize(size);
  staleFrom_.resize(size, -1);
  entries_[push] = waiting.entry;
  from_[push] = waiting.from;
  entryTexts_[push] =
      queue_ == QueueKind::Keys ? say_.entry(waiting.entry) : QueueWords::queued(waiting, say_);
}

// The order matters: each question copies waiting_ as it stands, so the questions are made before
// this step's push is added. Were the push recorded first, the queue shown with the question would
// already give away its answer.
bool Exercise::stepTaken(const Standing& now, const StepChanges& changed) {
  // The start's walk with edges follows no entry taken.
  if (now.firstOfWalk && now.takenPush >= 0) entryLeaves(now, now.step);
  if (!now.dropStep()) edgeExamined(now);
  if (changed.pushed >= 0) {
    const int from = queue_ == QueueKind::Edges ? now.examined.u : -1;
    keep(changed.pushed, {{now.examined.weight, now.examined.v}, changed.pushed, from});
    waiting_.push_back(changed.pushed);
  }
  // The entry keeps its push number, so waiting_ stays as it is; only its key and text are
  // renewed. Questions already asked hold copies of the old text.
  if (changed.decreased >= 0) {
    const int v = entries_[changed.decreased].vertex;
    keep(changed.decreased, {{now.key[v], v}, changed.decreased});
  }
  // Marked after the questions of this step, whose position shown is the step before: an entry
  // turning stale at step 5 counts as stale from the questions of step 6 on.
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
  // One past the last step: 12 steps give 13, and a run without steps gives 1, the step its only
  // entry leaves at.
  finishedPosition_ = end.step + 1;
}

void Exercise::entryLeaves(const Standing& s, std::int64_t step) {
  ExerciseQuestion which{
      ExerciseQuestion::Kind::Entry,
      step,
      step - 1,
      queue_ == QueueKind::Edges ? ExerciseSentences::kWhichEdge : ExerciseSentences::kWhichEntry,
      {},
      0,
      {},
      waiting_};
  // Answers run parallel to waiting_, so an index serves both: with pushes 2, 5 and 7 waiting and
  // 5 taken, right is 1.
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    which.answers.push_back(entryTexts_[waiting_[i]]);
    if (waiting_[i] == s.takenPush) which.right = static_cast<int>(i);
  }
  if (queue_ != QueueKind::Keys) which.whys = entryWhysOf(s.takenPush);
  questions_.push_back(std::move(which));

  // Erased between the two questions: Entry must still offer the entry taken, while Joins shows
  // the queue without it. The others keep their order.
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), s.takenPush), waiting_.end());
  if (queue_ == QueueKind::Indexed) return;  // a vertex taken always joins
  // An index into the two answers below: 0 joins, 1 is stale or dropped.
  const int joins = s.stale ? 1 : 0;
  const bool edges = queue_ == QueueKind::Edges;
  questions_.push_back(
      {ExerciseQuestion::Kind::Joins,
       step,
       step - 1,
       edges ? ExerciseSentences::edgeJoinsQuestion(s, say_)
             : ExerciseSentences::joinsQuestion(s, say_),
       {ExerciseSentences::kJoins, edges ? ExerciseSentences::kDropped : ExerciseSentences::kStale},
       joins,
       whysBut(joins, edges ? ExerciseSentences::edgeJoinsWhy(s, say_)
                            : ExerciseSentences::joinsWhy(s, say_)),
       waiting_});
}

void Exercise::edgeExamined(const Standing& s) {
  ExerciseQuestion q{ExerciseQuestion::Kind::Lowers, s.step, s.step - 1, "", {}, 0, {}, waiting_};
  switch (queue_) {
    case QueueKind::Edges:
      q.ask = ExerciseSentences::pushQuestion(s, say_);
      q.answers = {ExerciseSentences::kPushed, ExerciseSentences::kNotPushed};
      q.right = s.lowered ? 0 : 1;
      q.whys = whysBut(q.right, ExerciseSentences::pushWhy(s, say_));
      break;
    case QueueKind::Indexed:
      q.ask = ExerciseSentences::indexedQuestion(s, say_);
      q.answers = {ExerciseSentences::kInserted, ExerciseSentences::kDecreased,
                   ExerciseSentences::kNothing};
      // lowered is tested first, then decreased: a key not lowered gives 2, one lowered in place
      // 1, a first key 0.
      q.right = !s.lowered ? 2 : s.decreased ? 1 : 0;
      q.whys = whysBut(q.right, ExerciseSentences::indexedWhy(s, say_), 3);
      break;
    case QueueKind::Keys:
      q.ask = ExerciseSentences::lowersQuestion(s, say_);
      q.answers = {ExerciseSentences::kLowers, ExerciseSentences::kChangesNothing};
      q.right = s.lowered ? 0 : 1;
      q.whys = whysBut(q.right, ExerciseSentences::lowersWhy(s, say_));
      break;
  }
  questions_.push_back(std::move(q));
}

// With right 1 and count 3 the result is the sentence, an empty string, the sentence. `right` must
// be below `count`.
std::vector<std::string> Exercise::whysBut(int right, const std::string& wrong, std::size_t count) {
  std::vector<std::string> whys(count, wrong);
  whys[static_cast<std::size_t>(right)].clear();
  return whys;
}

// Parallel to waiting_, so it must run before the entry taken is erased from it.
std::vector<std::string> Exercise::entryWhysOf(int taken) const {
  // An edge to drop, at the position shown: its far end joined before this step.
  const auto toDrop = [&](int push) { return staleFrom_[push] >= 0; };
  std::vector<std::string> whys;
  for (const int chosen : waiting_) {
    if (chosen == taken) {
      whys.emplace_back();
    } else if (queue_ == QueueKind::Edges) {
      whys.push_back(ExerciseSentences::wrongEdgeWhy(entryTexts_[taken], entries_[taken].key,
                                                     entryTexts_[chosen], entries_[chosen].key,
                                                     toDrop(taken) && !toDrop(chosen), say_));
    } else {
      whys.push_back(ExerciseSentences::wrongVertexWhy(entries_[taken], entries_[chosen], say_));
    }
  }
  return whys;
}

std::vector<std::string> Exercise::entryWhys() const {
  const bool named = say_.names() != nullptr;
  std::vector<std::string> out;
  // The nesting fixes the indexes entryWhyKind computes: 0 plain, 1 a tie, 2 a stale entry passed
  // over, 3 both.
  for (const bool passingStale : {false, true}) {
    for (const bool tie : {false, true})
      out.push_back(ExerciseSentences::wrongEntryWhy(tie, passingStale, named));
  }
  return out;
}

int Exercise::entryWhyKind(int taken, int chosen, std::int64_t shown) const {
  // Called once staleFrom_ may hold later steps too, hence the comparison: an entry stale from
  // step 5 is still live at position 4.
  const auto stale = [&](int push) { return staleFrom_[push] >= 0 && staleFrom_[push] <= shown; };
  const bool tie = entries_[taken].key == entries_[chosen].key;
  return (tie ? 1 : 0) + (stale(taken) && !stale(chosen) ? 2 : 0);
}

std::string Exercise::whyOf(const ExerciseQuestion& q, std::size_t answer) const {
  // Questions that carry their own sentences return them directly; only the keys queue's Entry
  // goes on to the patterns. An answer out of range throws, through at().
  if (q.kind != ExerciseQuestion::Kind::Entry || !q.whys.empty()) return q.whys.at(answer);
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
    // Any other character is copied as it is, a brace that opens no known placeholder included.
    if (!filled) out += pattern[at++];
  }
  return out;
}
