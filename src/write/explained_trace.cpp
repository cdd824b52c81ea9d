// The console trace with words (write/explained_trace.h).
#include "write/explained_trace.h"

#include <optional>
#include <type_traits>

#include "run/edge_queue_prim.h"
#include "run/indexed_queue_prim.h"
#include "run/queue_recorders.h"
#include "run/run_recorder.h"
#include "write/queue_trace.h"

namespace {

// The console trace for the keys queue. Each event goes to the record at once, while the trace
// lines for an edge are only remembered: pause first has the record write the sentence through
// words_, then replays the remembered event into the base class. The calls qualified with Trace::
// reach the base's own versions.
template <typename Weights>
class ExplainedTrace : public ConsoleTrace<Weights> {
  using Trace = ConsoleTrace<Weights>;

 public:
  using typename Trace::Arc;
  using typename Trace::AtEndOfInput;
  using typename Trace::BeforeTree;
  using typename Trace::Channel;
  using typename Trace::Total;
  using typename Trace::Weight;
  using QueueEntry = typename Graph<Weights>::QueueEntry;

  // The graph's V; the rest as ConsoleTrace takes it, and how to write the key for no edge yet.
  ExplainedTrace(int V, AtEndOfInput atEnd, const std::vector<std::string>* names, int places,
                 Wording::Infinity infinity, BeforeTree beforeTree, Channel channel)
      : Trace(atEnd, names, places, beforeTree, channel),
        words_(*this, Wording(names, places, infinity)),
        record_(V, words_) {}

  // Told to the record alone: no trace line is kept for it, so the taken entry shows up through
  // the step's sentence.
  void entryTaken(const QueueEntry& entry, bool newToTree) {
    record_.entryTaken({inBillionths(entry.key), entry.vertex}, newToTree);
  }

  // The step's trace lines wait for its pause: its sentence, which needs
  // the whole step, goes before them.
  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    record_.edgeExamined({arc.u, arc.v, inBillionths(arc.weight), arc.edge}, vInMST,
                         inBillionths(vKey));
    // There is room for one examined edge, so each needs its own pause; a second one before the
    // pause would replace the first.
    examined_ = {arc, vInMST, vKey};
    // Without this, a step that lowers no key would print the lowering of an earlier step again.
    // It also means that keyLowered has to come after edgeExamined within a step, or its event is
    // lost.
    lowered_.reset();
  }
  void keyLowered(int v, Weight newKey, int newParent) {
    record_.keyLowered(v, inBillionths(newKey), newParent);
    lowered_ = Lowered{v, newKey, newParent};
  }

  // For a step that lowers a key, the text gets the sentence, the examined line and the lowered
  // line, in that order; without a lowering the last is left out. examined_ is read unchecked, so
  // an edgeExamined must have come before. The answer returned is the base trace's.
  bool pause() {
    record_.pause();  // the sentence, through words_
    Trace::edgeExamined(examined_.arc, examined_.vInMST, examined_.vKey);
    if (lowered_) Trace::keyLowered(lowered_->v, lowered_->newKey, lowered_->newParent);
    return Trace::pause();
  }

  // After the total (write/explained_trace.h).
  void treeGrown(const std::vector<int>& parent, int src, const Total& totalWeight) {
    Trace::treeGrown(parent, src, totalWeight);
    // The note is added after the base has dealt with the tree and the total, so it needs a
    // writeSteps of its own to go out.
    this->step_.note(runSummary(record_.standing()));
    this->writeSteps();
  }

 private:
  // The record's sentence of each step, written straight into the trace's
  // text, the one buffer every step reuses.
  class StepWords final : public RunObserver {
   public:
    // Runs while the outer object is still being built, so it may only store the reference, not
    // use the trace. The wording is copied because the constructor passes a temporary.
    StepWords(ExplainedTrace& trace, const Wording& say) : trace_(trace), say_(say) {}
    void runStarted(const Standing& /*start*/) override {}
    bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
      // Called from within record_.pause(), before the step's trace lines are added, which is what
      // puts the sentence ahead of them.
      trace_.step_.noteBy([&](std::string& text) { appendStepSentence(text, now, say_); });
      return true;
    }
    void treeGrown(const Standing& /*end*/) override {}

   private:
    ExplainedTrace& trace_;
    Wording say_;
  };

  // The arguments of edgeExamined, held by value: the arc arrives by reference and is needed again
  // at the pause, after that call has returned.
  struct Examined {
    Arc arc;
    bool vInMST;
    Weight vKey;
  };
  // The arguments of keyLowered; an empty optional of this type means that the step lowered no
  // key.
  struct Lowered {
    int v;
    Weight newKey;
    int newParent;
  };

  // The record keeps every weight in billionths, as decimals are kept.
  static RunGraph::Weight inBillionths(Weight w) {
    if constexpr (std::is_same_v<Weights, WholeWeights>) {
      // The weight is converted to the record's type before the multiplication, so the product is
      // not computed in a narrower type: a weight of 5 becomes 5000000000, too large for 32 bits.
      return RunGraph::Weight{w} * DecimalWeights::kUnit;
    } else {
      return w;
    }
  }

  // Must stay declared before record_: members are built in this order and destroyed in reverse,
  // and the record is given a reference to words_.
  StepWords words_;
  RunRecorder record_;
  Examined examined_{};
  std::optional<Lowered> lowered_;
};

// The record keeps every weight in billionths, as decimals are kept.
template <typename Weights>
RunGraph::Weight billionths(typename Weights::Weight w) {
  // Weights cannot be deduced from a parameter of type Weights::Weight, so callers have to name
  // it, as in billionths<Weights>(key).
  if constexpr (std::is_same_v<Weights, WholeWeights>) {
    return RunGraph::Weight{w} * DecimalWeights::kUnit;
  } else {
    return w;
  }
}

// The trace with the edges queue (Recorder: EdgeRecorder) or the indexed
// queue (IndexedRecorder), with the record's sentence before each step's
// lines, as ExplainedTrace has it for the keys queue.
template <typename Weights, typename Recorder>
class ExplainedQueueTrace : public QueueTrace<Weights> {
  using Trace = QueueTrace<Weights>;

 public:
  using typename Trace::Arc;
  using typename Trace::AtEndOfInput;
  using typename Trace::BeforeTree;
  using typename Trace::Channel;
  using typename Trace::Weight;
  using Total = typename Weights::Total;

  // The same names and places go to the base, the wording and lines_, so a step's sentence and its
  // lines are given the same settings.
  ExplainedQueueTrace(int V, AtEndOfInput atEnd, const std::vector<std::string>* names, int places,
                      Wording::Infinity infinity, BeforeTree beforeTree, Channel channel)
      : Trace(atEnd, names, places, beforeTree, channel),
        words_(*this, Wording(names, places, infinity)),
        record_(V, words_),
        lines_(names, places) {}

  // The edges queue's events: each to the record, its lines held for the pause.
  void edgeExamined(const Arc& arc, bool vInMST) {
    record_.edgeExamined(inBillionths(arc), vInMST);
    lines_.examined(arc, vInMST);
  }
  void edgePushed(const Arc& arc) {
    record_.edgePushed(inBillionths(arc));
    lines_.pushed(arc);
  }
  // The record hears of both outcomes through one call with the flag, while the text has a
  // separate line for an edge that joins and for one that is dropped.
  void edgeTaken(const Arc& arc, bool joins) {
    record_.edgeTaken(inBillionths(arc), joins);
    if (joins) {
      lines_.taken(arc);
    } else {
      lines_.dropped(arc);
    }
  }

  // The indexed queue's.
  void vertexTaken(int v, Weight key) { record_.vertexTaken(v, billionths<Weights>(key)); }
  // Told apart from the edges queue's edgeExamined by its third argument. Members of a class
  // template are compiled only when used, so a Recorder needs just the events of its own queue.
  void edgeExamined(const Arc& arc, bool vInMST, Weight vKey) {
    record_.edgeExamined(inBillionths(arc), vInMST, billionths<Weights>(vKey));
    lines_.examined(arc, vInMST, vKey);
  }
  void vertexInserted(int v, Weight newKey, int newParent) {
    record_.vertexInserted(v, billionths<Weights>(newKey), newParent);
    lines_.inserted(v, newKey, newParent);
  }
  void keyDecreased(int v, Weight newKey, int newParent) {
    record_.keyDecreased(v, billionths<Weights>(newKey), newParent);
    lines_.decreased(v, newKey, newParent);
  }

  // The step's sentence, through words_, then its lines.
  bool pause() {
    record_.pause();
    // The record has already put the sentence into step_, so the held lines land after it. They
    // are cleared only once copied, or the next step would repeat them.
    this->step_.append(lines_.text());
    lines_.clear();
    return Trace::pause();
  }

  // After the total, the line that sums the run up.
  void treeGrown(const std::vector<int>& parent, int src, const Total& totalWeight) {
    Trace::treeGrown(parent, src, totalWeight);
    // The record gets its own total back rather than totalWeight, which has the type of the
    // graph's weights. The observer's treeGrown is empty, so this call adds no text through
    // words_; the summary comes from the next line.
    record_.treeGrown(parent, src, record_.standing().totalWeight);
    this->step_.noteBy([&](std::string& text) { text += runSummary(record_.standing()); });
    this->writeSteps();
  }

 private:
  // The counterpart of ExplainedTrace's StepWords, bound to this trace's step_; only stepTaken
  // writes anything.
  class StepWords final : public RunObserver {
   public:
    StepWords(ExplainedQueueTrace& trace, const Wording& say) : trace_(trace), say_(say) {}
    void runStarted(const Standing& /*start*/) override {}
    bool stepTaken(const Standing& now, const StepChanges& /*changed*/) override {
      trace_.step_.noteBy([&](std::string& text) { appendStepSentence(text, now, say_); });
      return true;
    }
    void treeGrown(const Standing& /*end*/) override {}

   private:
    ExplainedQueueTrace& trace_;
    Wording say_;
  };

  // Only the weight is scaled; the ends and the edge number pass through unchanged.
  static RunGraph::Arc inBillionths(const Arc& arc) {
    return {arc.u, arc.v, billionths<Weights>(arc.weight), arc.edge};
  }

  // Declared ahead of record_, which keeps a reference to it from construction on.
  StepWords words_;
  Recorder record_;
  QueueText<Weights> lines_;  // the step's trace lines, until its sentence is written
};

}  // namespace

template <typename Weights>
int explainedRun(const Graph<Weights>& g, int src,
                 typename ConsoleTrace<Weights>::AtEndOfInput atEnd,
                 const std::vector<std::string>* names, int places, Wording::Infinity infinity,
                 typename ConsoleTrace<Weights>::BeforeTree beforeTree,
                 ConsolePace::Channel channel) {
  // The trace lives for this one run: primMST drives it event by event, and the count of unreached
  // vertices is read from it afterwards.
  ExplainedTrace<Weights> trace(g.vertexCount(), atEnd, names, places, infinity, beforeTree,
                                channel);
  g.primMST(trace, src);
  return trace.unreached();
}

template <typename Weights>
int explainedQueueRun(const Graph<Weights>& g, int src, QueueKind kind,
                      typename ConsoleTrace<Weights>::AtEndOfInput atEnd,
                      const std::vector<std::string>* names, int places, Wording::Infinity infinity,
                      typename ConsoleTrace<Weights>::BeforeTree beforeTree,
                      ConsolePace::Channel channel) {
  // The recorder is a template argument, so each queue needs a trace type of its own and the
  // choice is made here. Any kind other than Edges runs the indexed queue without a check; a keys
  // run belongs to explainedRun.
  if (kind == QueueKind::Edges) {
    ExplainedQueueTrace<Weights, EdgeRecorder> trace(g.vertexCount(), atEnd, names, places,
                                                     infinity, beforeTree, channel);
    edgeQueuePrim(g, trace, src);
    return trace.unreached();
  }
  ExplainedQueueTrace<Weights, IndexedRecorder> trace(g.vertexCount(), atEnd, names, places,
                                                      infinity, beforeTree, channel);
  indexedQueuePrim(g, trace, src);
  return trace.unreached();
}

// The template bodies are in this source file and the header declares these instances extern, so
// callers link to the ones made here. Another weight type would need an instance here too, or its
// callers would fail to link.
template int explainedQueueRun<WholeWeights>(const Graph<WholeWeights>&, int, QueueKind,
                                             ConsoleTrace<WholeWeights>::AtEndOfInput,
                                             const std::vector<std::string>*, int,
                                             Wording::Infinity,
                                             ConsoleTrace<WholeWeights>::BeforeTree,
                                             ConsolePace::Channel);
template int explainedQueueRun<DecimalWeights>(const Graph<DecimalWeights>&, int, QueueKind,
                                               ConsoleTrace<DecimalWeights>::AtEndOfInput,
                                               const std::vector<std::string>*, int,
                                               Wording::Infinity,
                                               ConsoleTrace<DecimalWeights>::BeforeTree,
                                               ConsolePace::Channel);
template int explainedRun<WholeWeights>(const Graph<WholeWeights>&, int,
                                        ConsoleTrace<WholeWeights>::AtEndOfInput,
                                        const std::vector<std::string>*, int, Wording::Infinity,
                                        ConsoleTrace<WholeWeights>::BeforeTree,
                                        ConsolePace::Channel);
template int explainedRun<DecimalWeights>(const Graph<DecimalWeights>&, int,
                                          ConsoleTrace<DecimalWeights>::AtEndOfInput,
                                          const std::vector<std::string>*, int, Wording::Infinity,
                                          ConsoleTrace<DecimalWeights>::BeforeTree,
                                          ConsolePace::Channel);
