// The questions of "Your turn" as the page reads them (write/exercise_data.h).
#include "write/exercise_data.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "write/markup.h"

namespace {

template <typename Item, typename Write>
std::string array(const std::vector<Item>& items, Write write) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + write(items[i]);
  return out + "]";
}

std::string texts(const std::vector<std::string>& items) {
  return array(items, [](const std::string& text) { return json(text); });
}

std::string numbers(const std::vector<int>& items) {
  return array(items, [](int n) { return std::to_string(n); });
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
  out += "},\"kinds\":" + texts({std::begin(W::kKinds), std::end(W::kKinds)});
  out += ",\"levels\":[{\"label\":" + json(W::kEntriesOnly) +
         ",\"kinds\":[0,1]},{\"label\":" + json(W::kEveryStep) + ",\"kinds\":[0,1,2]}]";
  out += ",\"entries\":" + texts(exercise.entryTexts());
  out += ",\"questions\":[\n";
  bool first = true;
  for (const ExerciseQuestion& q : exercise.questions()) {
    if (!first) out += ",\n";
    first = false;
    out += "{\"kind\":" + std::to_string(static_cast<int>(q.kind)) +
           ",\"step\":" + std::to_string(q.step) + ",\"show\":" + std::to_string(q.shown) +
           ",\"ask\":" + json(q.ask) + ",\"answers\":" + texts(q.answers) +
           ",\"right\":" + std::to_string(q.right) + ",\"why\":" + json(q.why) +
           ",\"queue\":" + numbers(q.queue) + "}";
  }
  return out + "],\"finished\":" + std::to_string(exercise.finishedPosition()) + "}";
}
