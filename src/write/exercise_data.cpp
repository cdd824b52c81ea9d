// The questions of "Your turn" as the page reads them (write/exercise_data.h).
#include "write/exercise_data.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "write/markup.h"

namespace {

std::string texts(const std::vector<std::string>& items) {
  return jsonArray(items, [](const std::string& text) { return json(text); });
}

}  // namespace

std::string exerciseData(const Exercise& exercise) {
  using W = ExerciseWords;
  const std::pair<const char*, const char*> words[] = {
      {"yourTurn", W::kYourTurn},
      {"address", W::kAddress},
      {"startAgain", W::kStartAgain},
      {"goOn", W::kGoOn},
      {"right", W::kRight},
      {"wrong", W::kWrong},
      {"wrongMark", W::kWrongMark},
      {"score", W::kScore},
      {"kindScore", W::kKindScore},
      {"queue", W::kQueue},
      {"done", W::kDone},
      {"noMistakes", W::kNoMistakes},
      {"mistakes", W::kMistakes},
      {"mistake", W::kMistake},
      {"stepLink", W::kStepLink},
      {"stepLinkText", W::kStepLinkText},
  };
  std::string out = "{\"words\":{";
  for (const auto& [name, text] : words) {
    out += (out.back() == '{' ? "" : ",") + json(name) + ":" + json(text);
  }
  // A kind's answers are those its first question offers; a question
  // whose answers differ says its own. An entry's question offers the
  // entries waiting, which the page knows.
  const char* const* kindNames = exercise.queue() == QueueKind::Edges     ? W::kEdgeKinds
                                 : exercise.queue() == QueueKind::Indexed ? W::kIndexedKinds
                                                                          : W::kKinds;
  std::vector<const std::vector<std::string>*> kindAnswers(std::size(W::kKinds), nullptr);
  for (const ExerciseQuestion& q : exercise.questions()) {
    const auto kind = static_cast<std::size_t>(q.kind);
    if (q.kind != ExerciseQuestion::Kind::Entry && kindAnswers[kind] == nullptr)
      kindAnswers[kind] = &q.answers;
  }
  out += "},\"kinds\":[";
  for (std::size_t kind = 0; kind < kindAnswers.size(); ++kind) {
    out += std::string(kind > 0 ? "," : "") + "{\"name\":" + json(kindNames[kind]) +
           ",\"answers\":" + (kindAnswers[kind] != nullptr ? texts(*kindAnswers[kind]) : "null") +
           "}";
  }
  out += "],\"levels\":[{\"label\":" + json(W::kEntriesOnly) +
         ",\"kinds\":[0,1]},{\"label\":" + json(W::kEveryStep) + ",\"kinds\":[0,1,2]}]";
  out += ",\"questions\":[\n";
  // The entry that left the queue at the step of the last entry question.
  std::int64_t takenAt = -1;
  int taken = -1;
  bool first = true;
  for (const ExerciseQuestion& q : exercise.questions()) {
    if (!first) out += ",\n";
    first = false;
    out += "{\"kind\":" + std::to_string(static_cast<int>(q.kind)) +
           ",\"step\":" + std::to_string(q.step) + ",\"show\":" + std::to_string(q.shown) +
           ",\"ask\":" + json(q.ask);
    if (q.kind == ExerciseQuestion::Kind::Entry) {
      takenAt = q.step;
      taken = q.queue.at(static_cast<std::size_t>(q.right));
    } else {
      if (&q.answers != kindAnswers[static_cast<std::size_t>(q.kind)] &&
          q.answers != *kindAnswers[static_cast<std::size_t>(q.kind)]) {
        out += ",\"answers\":" + texts(q.answers);
      }
      if (q.step == takenAt) out += ",\"gone\":" + std::to_string(taken);
    }
    out += ",\"right\":" + std::to_string(q.right);
    // Every wrong answer to a question of its kind's answers has the one
    // sentence, which says why the right one is right; an entry's
    // question of the edges or indexed queue has one by answer.
    if (q.kind != ExerciseQuestion::Kind::Entry) {
      out += ",\"why\":" + json(q.whys.at(q.right == 0 ? 1 : 0));
    } else if (!q.whys.empty()) {
      out += ",\"whys\":" + texts(q.whys);
    }
    out += "}";
  }
  out += "],\"entryWhys\":" + texts(exercise.entryWhys()) + ",\"entries\":[";
  const Wording& say = exercise.wording();
  for (std::size_t push = 0; push < exercise.entries().size(); ++push) {
    const RunGraph::QueueEntry& e = exercise.entries()[push];
    const std::int64_t stale = exercise.staleFrom()[push];
    out += std::string(push > 0 ? "," : "") + "[" + json(say.weight(e.key)) + "," +
           json(say.vertex(e.vertex)) + "," + (stale >= 0 ? std::to_string(stale) : "null") + "]";
  }
  return out + "],\"finished\":" + std::to_string(exercise.finishedPosition()) + "}";
}
