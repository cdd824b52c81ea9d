// prim-trace-file's command line (options.h).
#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "cli/exit_status.h"
#include "cli/help.h"
#include "file/file_messages.h"
#include "file/practice_set.h"
#include "file/vertex_names.h"
#include "text/ascii.h"
#include "text/plain_text.h"
#include "write/output.h"

namespace {

// Beyond every byte, so that getopt_long's optopt tells a long option's
// fault (its code, or 0) from an unknown short option (its byte, as a
// signed char).
constexpr int kDot = 256;
constexpr int kStart = 257;
constexpr int kNames = 258;
constexpr int kHelpCode = 259;
constexpr int kVersion = 260;
constexpr int kHtml = 261;
constexpr int kNeatoTimeout = 262;
constexpr int kBeamer = 263;
constexpr int kExplain = 264;
constexpr int kQueue = 265;
constexpr int kCompare = 266;
constexpr int kExam = 267;
constexpr int kFrames = 268;
constexpr int kLayout = 269;
constexpr int kPractice = 270;
constexpr int kSeed = 271;
constexpr int kGraphs = 272;
constexpr int kScorm = 273;
constexpr int kPass = 274;

// A null flag makes getopt_long return an entry's last field, its code. An optional value counts
// only when attached with "=": "--dot=3" has one, "--dot 3" has none. The all-null entry ends the
// table both for getopt_long and for the loop in refusedLongOption().
const option kLongOptions[] = {
    {"dot", optional_argument, nullptr, kDot},
    {"start", required_argument, nullptr, kStart},
    {"names", no_argument, nullptr, kNames},
    {"help", no_argument, nullptr, kHelpCode},
    {"version", no_argument, nullptr, kVersion},
    {"html", no_argument, nullptr, kHtml},
    {"neato-timeout", required_argument, nullptr, kNeatoTimeout},
    {"beamer", optional_argument, nullptr, kBeamer},
    {"explain", no_argument, nullptr, kExplain},
    {"queue", required_argument, nullptr, kQueue},
    {"compare", no_argument, nullptr, kCompare},
    {"exam", optional_argument, nullptr, kExam},
    {"frames", required_argument, nullptr, kFrames},
    {"layout", required_argument, nullptr, kLayout},
    {"practice", optional_argument, nullptr, kPractice},
    {"seed", required_argument, nullptr, kSeed},
    {"graphs", required_argument, nullptr, kGraphs},
    {"scorm", required_argument, nullptr, kScorm},
    {"pass", required_argument, nullptr, kPass},
    {nullptr, 0, nullptr, 0},
};

// Why getopt_long refused `arg`, an argument that starts with "--".
std::string refusedLongOption(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  // For "--dot=3" the "=" is at 5, so 3 characters from 2 give "dot"; without "=", npos takes all
  // the rest.
  const std::string_view name =
      arg.substr(2, equals == std::string_view::npos ? equals : equals - 2);
  std::vector<std::string> matches;
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    const std::string_view full = o->name;
    // A full name wins over any longer names it begins, as getopt_long itself decides, so the
    // matches gathered so far are replaced.
    if (full == name) {
      matches = {std::string(full)};
      break;
    }
    // An empty name, as in "--=x", is a prefix of every option; left out here, it ends as unknown
    // instead of ambiguous among them all. "--e" gathers explain and exam.
    if (!name.empty() && full.substr(0, name.size()) == name) matches.emplace_back(full);
  }
  if (matches.size() == 1) {  // the option is known: its value was wrong
    // "--html=x" has a "=" and so takes no value; a last "--queue" has none and so needs one.
    return "option \"--" + matches[0] + "\"" +
           (equals != std::string_view::npos ? " takes no value" : " needs a value");
  }
  if (matches.size() > 1) {
    std::string choices = "--" + matches[0];
    for (std::size_t i = 1; i < matches.size(); ++i) choices += " or --" + matches[i];
    return "option " + quoted(arg) + " is ambiguous (" + choices + ")";
  }
  return "unknown option " + quoted(arg);
}

// A seed: a run of decimal digits whose value is below 2^64.
std::optional<std::uint64_t> seedValue(std::string_view text) {
  // The test for empty text is needed because all_of holds for an empty range.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c); })) {
    return std::nullopt;
  }
  std::uint64_t n = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned overflow would wrap silently. With n =
    // 1844674407370955161, a digit 5 gives exactly UINT64_MAX and passes, while for 6 the bound is
    // one lower and the text is refused. Saturating as digitsValue() does would turn different
    // seeds into the same one.
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// --scorm and --pass, which package a page, whether of a file or of a practice set.
std::optional<int> checkPackage(const Options& options, CheckedOptions& checked) {
  if (options.pass) {
    if (!options.scorm) {
      return badInput(
          "--pass=PERCENT is the score at which a package is passed: give it with --scorm=ZIP");
    }
    const std::optional<std::int64_t> percent = digitsValue(*options.pass);
    // digitsValue() saturates rather than wraps, so a very long run of digits is still above 100
    // and is refused here; what passes fits an int.
    if (!percent || *percent > 100) {
      return badInput("--pass=PERCENT: expected a whole number from 0 to 100, found " +
                      quoted(*options.pass));
    }
    checked.passPercent = static_cast<int>(*percent);
  }
  if (!options.scorm) return std::nullopt;
  if (options.scorm->empty()) return badInput("--scorm=ZIP: expected a file name, found \"\"");
  // --practice leaves the mode at Trace, which for a practice set means its page, unless --graphs
  // asks for files instead.
  const bool page = options.mode == Mode::Page ||
                    (options.practice && options.mode == Mode::Trace && !options.graphs);
  if (!page || options.explain || options.compare || options.queue) {
    // The first option that conflicts is the one named. A plain run of a file, with no mode option
    // at all, comes down to "the trace".
    const std::string other = options.graphs                ? "--graphs"
                              : options.explain             ? "--explain"
                              : options.compare             ? "--compare"
                              : options.queue               ? "--queue"
                              : options.mode != Mode::Trace ? modeOption(options)
                                                            : "the trace";
    return badInput("--scorm=ZIP packs the page of --html or of --practice, and " + other +
                    " makes no page: give one or the other");
  }
  checked.scormPath = *options.scorm;
  return std::nullopt;
}

// --practice and what goes with it: its own graphs, drawn from --seed, as
// a page, exam sheets or graph files in --graphs.
std::optional<int> checkPractice(const Options& options, CheckedOptions& checked) {
  // For a file's run practiceCount stays 0, and an option that only a practice set uses is refused
  // rather than ignored.
  if (!options.practice) {
    if (options.seed) {
      return badInput("--seed=N draws the graphs of --practice: give it with --practice");
    }
    if (options.graphs) {
      return badInput("--graphs=DIR writes the graphs of --practice: give it with --practice");
    }
    return std::nullopt;
  }
  checked.practiceCount = kDefaultPracticeGraphs;
  if (options.practiceCount) {
    const std::optional<std::int64_t> count = digitsValue(*options.practiceCount);
    // Both bounds are tested on the saturated 64-bit value, before the cast to int.
    if (!count || *count < 1 || *count > kMostPracticeGraphs) {
      return badInput("--practice=K: expected a number of graphs from 1 to " +
                      std::to_string(kMostPracticeGraphs) + ", found " +
                      quoted(*options.practiceCount));
    }
    checked.practiceCount = static_cast<int>(*count);
  }
  // With no --seed, checked.seed stays empty, which tells the practice mode to choose one itself.
  if (options.seed) {
    checked.seed = seedValue(*options.seed);
    if (!checked.seed) {
      return badInput("--seed=N: expected a whole number from 0 to " + std::to_string(UINT64_MAX) +
                      ", found " + quoted(*options.seed));
    }
  }
  if (options.graphs) {
    if (options.graphs->empty()) return badInput("--graphs=DIR: expected a folder, found \"\"");
    checked.graphsFolder = *options.graphs;
  }
  const std::string makes =
      "--practice makes a page, exam sheets (--exam) or graph files (--graphs), and ";
  // Empty when nothing conflicts: the page, the exam sheets and the default mode are what a
  // practice set can make. Pictures, slides and frames are named by modeOption().
  const std::string other =
      options.explain   ? "--explain"
      : options.compare ? "--compare"
      : options.queue   ? "--queue"
      : options.mode == Mode::Page || options.mode == Mode::Exam || options.mode == Mode::Trace
          ? ""
          : modeOption(options);
  if (!other.empty()) return badInput(makes + other + " makes none of them: give one or the other");
  // Only the page and the exam sheet can still be the mode here, the others having been refused
  // above, so the message needs just two wordings.
  if (options.graphs && options.mode != Mode::Trace) {
    return badInput("--graphs=DIR writes the graphs as files, and " + modeOption(options) +
                    " writes " + (options.mode == Mode::Exam ? "sheets" : "a page") +
                    ": give one or the other; the same --seed draws the same graphs");
  }
  if (options.start) return badInput("--practice grows every tree from A: give it no --start");
  if (options.names)
    return badInput("--practice names its vertices A, B, C, ...: give it no --names");
  // "--practice 5" ends here too: a detached number is not the option's value but a file argument,
  // so the message shows "5" as the graph file found.
  if (!options.files.empty()) {
    return usageError("--practice draws graphs of its own: give it no graph file, found " +
                      quoted(options.files[0]));
  }
  // checkOptions() returns right after this function for a practice set, so its own --layout check
  // is not reached and the value must be read here. The default mode is allowed, unlike for a
  // file, because it makes a page.
  if (options.layout) {
    if (*options.layout != "neato" && *options.layout != "sfdp") {
      return badInput("--layout=: expected neato or sfdp, found " + quoted(*options.layout));
    }
    if (options.graphs) {
      return badInput(
          "--layout chooses how --html, --beamer, --exam and --frames lay the graph out, and "
          "--graphs lays out nothing: give one or the other");
    }
    checked.engine = *options.layout == "sfdp" ? Engine::Sfdp : Engine::Neato;
  }
  return std::nullopt;
}

}  // namespace

// Leading zeros are accepted, so "007" is 7; a sign, a space or an empty text gives none.
std::optional<std::int64_t> digitsValue(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c); })) {
    return std::nullopt;
  }
  std::int64_t n = 0;
  // The cap is applied after each digit, so the next step computes at most INT64_MAX / 20 * 10 +
  // 9, about half of INT64_MAX, and cannot overflow. Once at the cap, n stays there whatever
  // digits follow.
  for (const char c : text) n = std::min<std::int64_t>(n * 10 + (c - '0'), INT64_MAX / 20);
  return n;
}

// When several mode options are given, the last one wins. Values are stored as text and not judged
// here: checkOptions() does that, once the whole line is known.
std::optional<int> parse(int argc, char** argv, Options& options) {
  opterr = 0;  // every message is ours, and one line
  int code = 0;
  bool afterBareDot = false;
  // '-' first: each file comes back in its place, as code 1, so that options
  // after it count, POSIXLY_CORRECT or not. ':' next: a missing value is told
  // apart from an unknown option.
  while ((code = getopt_long(argc, argv, "-:", kLongOptions, nullptr)) != -1) {
    // True only for the argument that comes directly after a --dot without a value: each turn
    // stores whether it is such a --dot and reads what the turn before stored. In "--dot 3 g.txt"
    // it holds for "3" and no longer for "g.txt".
    const bool bareDot = std::exchange(afterBareDot, code == kDot && optarg == nullptr);
    switch (code) {
      case 1:
        // The number is still kept as a file, since a graph file may be named "3"; checkOptions()
        // uses the note only when there is more than one file.
        if (bareDot && digitsValue(optarg)) options.numberAfterDot = optarg;
        options.files.emplace_back(optarg);
        break;
      case kDot:
        options.mode = Mode::Picture;
        // Set even without a value, so that a later bare --dot undoes an earlier --dot=N.
        options.frame = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kHtml:
        options.mode = Mode::Page;
        // The step belongs to --dot alone. Left in place, "--dot=x --html" would be refused by
        // checkOptions() for a step that the page does not use.
        options.frame.reset();
        break;
      case kBeamer:
        options.mode = Mode::Slides;
        options.frame.reset();
        options.slides = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kExam:
        options.mode = Mode::Exam;
        options.frame.reset();
        options.exam = optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kFrames:
        options.mode = Mode::Frames;
        options.frame.reset();
        options.framesFolder = optarg;
        break;
      case kLayout:
        options.layout = optarg;
        break;
      case kPractice:
        // The mode is left alone, so --practice combines with --html or --exam in either order.
        options.practice = true;
        options.practiceCount =
            optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt;
        break;
      case kSeed:
        options.seed = optarg;
        break;
      case kGraphs:
        options.graphs = optarg;
        break;
      case kScorm:
        options.scorm = optarg;
        break;
      case kPass:
        options.pass = optarg;
        break;
      case kStart:
        options.start = optarg;
        break;
      case kNames:
        options.names = true;
        break;
      case kExplain:
        options.explain = true;
        break;
      case kQueue:
        options.queue = optarg;
        break;
      case kCompare:
        options.compare = true;
        break;
      case kNeatoTimeout:
        options.neatoTimeout = optarg;
        break;
      case kHelpCode:
        // Answered as soon as it is met: a fault earlier on the line has already been refused, and
        // whatever follows is not read.
        std::printf("%s\n%s", kUsage, kHelp);
        return finishOutput(kProgram);
      case kVersion:
        std::printf("%s %s\n", kProgram, PRIM_TRACE_VERSION);
        return finishOutput(kProgram);
      default:  // '?' or ':'
        if (optopt != 0 && optopt < kDot) {
          // optopt may be negative for a byte above 127, so it goes through unsigned char to get
          // the byte itself back for the message.
          const char byte = static_cast<char>(static_cast<unsigned char>(optopt));
          return usageError("unknown option " + quoted(std::string{'-', byte}));
        }
        // For a long option getopt_long has already moved optind past the argument it refuses,
        // which is therefore the one before.
        return usageError(refusedLongOption(argv[optind - 1]));
    }
  }
  // These are files even if they start with "-", and they do not count as a number after --dot.
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);  // after "--"
  return std::nullopt;
}

std::string modeOption(const Options& options) {
  switch (options.mode) {
    case Mode::Trace:
      return "";
    case Mode::Picture:
      // The value comes from the command line as it was typed, so its bytes are escaped before
      // they enter a message.
      return options.frame ? "--dot=" + escapedBytes(*options.frame) : "--dot";
    case Mode::Page:
      return "--html";
    case Mode::Slides:
      // Two names are enough, because checkOptions() refuses any value but entries and ask before
      // it calls this; the same goes for "solution" below.
      return !options.slides
                 ? "--beamer"
                 : "--beamer=" + std::string(*options.slides == "ask" ? "ask" : "entries");
    case Mode::Exam:
      return options.exam ? "--exam=solution" : "--exam";
    case Mode::Frames:
      return "--frames";
  }
  return "";
}

// The order decides which fault is reported when there are several: single values first, then
// --scorm and --pass, then --practice, then how the options of a file's run combine, and the file
// itself last. `checked` may be partly filled when a status is returned.
std::optional<int> checkOptions(const Options& options, CheckedOptions& checked) {
  // "graph" is no step, so checked.frame stays empty for it, just as for a bare --dot; the two are
  // told apart by the text in options.frame.
  const bool graphAlone = options.frame == "graph";
  if (options.frame && !graphAlone) {
    checked.frame = digitsValue(*options.frame);  // 0: the run before its first step
    if (!checked.frame) {
      return badInput("--dot=N: expected a step, a whole number from 0, or graph, found " +
                      quoted(*options.frame));
    }
  }
  if (options.neatoTimeout) {
    const std::optional<std::int64_t> seconds = digitsValue(*options.neatoTimeout);
    if (!seconds || *seconds < 1) {
      return badInput("--neato-timeout=SECONDS: expected a whole number of seconds from 1, found " +
                      quoted(*options.neatoTimeout));
    }
    checked.neatoTimeLimit = std::chrono::seconds(*seconds);
  }
  // Tested only while slides are the mode: in "--beamer=x --html" the later option replaced them,
  // and the leftover value does no harm.
  if (options.mode == Mode::Slides && options.slides && *options.slides != "entries" &&
      *options.slides != "ask") {
    return badInput("--beamer=: expected entries or ask, or --beamer alone for every step, found " +
                    quoted(*options.slides));
  }
  if (options.mode == Mode::Exam && options.exam && *options.exam != "solution") {
    return badInput("--exam=: expected solution, or --exam alone for the sheet, found " +
                    quoted(*options.exam));
  }
  if (const std::optional<int> done = checkPackage(options, checked)) return done;
  if (const std::optional<int> done = checkPractice(options, checked)) return done;
  // The rest concerns a graph file, which a practice set does not have; checked.path stays empty
  // and takesSteps false.
  if (options.practice) return std::nullopt;
  if (options.layout) {
    if (*options.layout != "neato" && *options.layout != "sfdp") {
      return badInput("--layout=: expected neato or sfdp, found " + quoted(*options.layout));
    }
    // --compare does not change the mode, so it arrives here as Trace and is told apart only for
    // the message.
    if (options.mode == Mode::Trace || options.mode == Mode::Picture) {
      return badInput(
          "--layout chooses how --html, --beamer, --exam and --frames lay the graph out, and " +
          (options.compare               ? std::string("--compare")
           : options.mode == Mode::Trace ? std::string("the trace")
                                         : modeOption(options)) +
          " lays out nothing: give one or the other");
    }
    checked.engine = *options.layout == "sfdp" ? Engine::Sfdp : Engine::Neato;
  }
  if (options.explain && options.mode != Mode::Trace) {
    return badInput("--explain says the steps of the trace in words, and " + modeOption(options) +
                    " writes no trace: give one or the other");
  }
  if (options.queue) {
    if (*options.queue == "edges") {
      checked.queue = QueueKind::Edges;
    } else if (*options.queue == "indexed") {
      checked.queue = QueueKind::Indexed;
    } else if (*options.queue != "keys") {
      // "keys" passes without an assignment, since checked.queue already starts as Keys.
      return badInput("--queue=KIND: expected keys, edges or indexed, found " +
                      quoted(*options.queue));
    }
  }
  if (options.compare) {
    // As --compare leaves the mode at Trace, a name from modeOption() means that a mode option was
    // given as well.
    const std::string other = options.explain ? "--explain" : modeOption(options);
    if (!other.empty()) {
      return badInput("--compare writes the table of the three queues, and " + other +
                      " writes something else: give one or the other");
    }
    // Looks at whether the option was given, not at its value, so even --queue=keys is refused
    // here.
    if (options.queue) {
      return badInput("--compare runs all three queues: give it no --queue");
    }
  }
  // Every mode but the exam sheet follows --queue.
  if (checked.queue != QueueKind::Keys && options.mode == Mode::Exam) {
    return badInput("--queue=" + *options.queue + ": " + modeOption(options) +
                    " shows the keys queue only");
  }
  // Only the form of the name is checked, as the graph has not been read yet.
  if (options.start && !isVertexName(*options.start)) {
    return badInput("--start: expected a vertex, a whole number from 0 or " + vertexNameRule() +
                    ", found " + quoted(*options.start));
  }
  if (options.files.empty()) return usageError("no graph file given");
  if (options.files.size() > 1) {
    // "--dot 3 g.txt" gives two files, "3" and "g.txt", and gets the hint to write --dot=3. With
    // --dot=N already given, the general message follows instead.
    if (options.mode == Mode::Picture && !options.frame && options.numberAfterDot) {
      return usageError("--dot=N takes its step after \"=\", as in --dot=" +
                        escapedBytes(*options.numberAfterDot) + "; found --dot then " +
                        quoted(*options.numberAfterDot));
    }
    return usageError("one graph file at a time");
  }
  // Must be set before the path is chosen, which depends on it. --compare has the Trace mode but
  // reads no steps.
  checked.takesSteps = options.mode == Mode::Trace && !options.compare;
  // A picture or a page reads nothing but its graph, which may then come on
  // standard input.
  checked.path =
      options.files[0] == "-" && !checked.takesSteps ? std::string("/dev/stdin") : options.files[0];
  // Still "-" only for a run that takes steps: "--dot -" has become /dev/stdin above, while a
  // plain "-" would need standard input for both the graph and the steps.
  if (checked.path == "-") {
    return usageError(
        "\"-\" would be standard input, which the run takes its steps from: give the graph as a "
        "file");
  }
  return std::nullopt;
}
