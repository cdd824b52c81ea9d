// writeScormPackage (write/scorm_package.h), in process: each package read
// back with libzip, its entries and their times, its manifest parsed as XML
// and checked against what a SCORM 1.2 platform reads of it, the same bytes
// twice and in any time zone, and every failure (a missing folder, a folder
// that is a file, ZIP a folder, a write cut short by the file size limit)
// refused in one line, status 1, with nothing left behind.
//
//   ctest --test-dir build -R scorm_package --output-on-failure
#include "write/scorm_package.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// --- A folder of the test's own ----------------------------------------------

std::set<std::string> filesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ScormPackage : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/scorm_package_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::string at(const std::string& name) const { return folder + "/" + name; }

  std::string folder;
};

// --- The zip, as libzip reads it ---------------------------------------------

struct Entry {
  std::string name;
  std::string bytes;
  std::tm time;  // as the zip holds it: local, no zone
};

// The entries in the zip's order; a zip that libzip finds inconsistent
// fails the test.
std::vector<Entry> entriesOf(const std::string& path) {
  std::vector<Entry> entries;
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  EXPECT_NE(zip, nullptr) << path << ": libzip error " << error;
  if (zip == nullptr) return entries;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    EXPECT_EQ(zip_stat_index(zip, index, 0, &stat), 0);
    Entry entry{stat.name, std::string(stat.size, '\0'), {}};
    localtime_r(&stat.mtime, &entry.time);
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    EXPECT_NE(file, nullptr);
    if (file == nullptr) continue;
    EXPECT_EQ(zip_fread(file, entry.bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_fclose(file);
    entries.push_back(entry);
  }
  zip_discard(zip);
  return entries;
}

// --- Enough of XML to read a manifest ----------------------------------------

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data directly inside, entities replaced
  std::vector<Element> children;

  std::vector<const Element*> all(const std::string& child) const {
    std::vector<const Element*> found;
    for (const Element& e : children) {
      if (e.name == child) found.push_back(&e);
    }
    return found;
  }
  // The one child of that name; none or several fail the test.
  const Element& only(const std::string& child) const {
    const auto found = all(child);
    EXPECT_EQ(found.size(), 1u) << "<" << child << "> in <" << name << ">";
    static const Element none;
    return found.size() == 1 ? *found[0] : none;
  }
};

// A well-formed document's root element, or a failure saying where it is
// not well formed: every tag closed in order, attributes quoted, no bare
// '&' or '<' in text, one root.
class XmlReader {
 public:
  explicit XmlReader(std::string text) : text_(std::move(text)) {}

  Element root() {
    skipMisc();
    Element e = element();
    skipMisc();
    if (at_ != text_.size()) fail("text after the root element");
    return e;
  }
  const std::string& fault() const { return fault_; }

 private:
  void fail(const std::string& what) {
    if (fault_.empty()) fault_ = what + " at byte " + std::to_string(at_);
    at_ = text_.size();
  }
  bool startsWith(const char* s) const { return text_.compare(at_, std::strlen(s), s) == 0; }
  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // The declaration, comments and space around the root.
  void skipMisc() {
    for (;;) {
      skipSpace();
      const char* end = startsWith("<?") ? "?>" : startsWith("<!--") ? "-->" : nullptr;
      if (end == nullptr) return;
      const std::size_t close = text_.find(end, at_);
      if (close == std::string::npos) return fail("an unclosed declaration or comment");
      at_ = close + std::strlen(end);
    }
  }
  std::string name() {
    const std::size_t from = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                  std::strchr(":_-.", text_[at_]) != nullptr)) {
      ++at_;
    }
    if (at_ == from) fail("a name expected");
    return text_.substr(from, at_ - from);
  }
  std::string characters(char until) {
    std::string out;
    while (at_ < text_.size() && text_[at_] != until) {
      const char c = text_[at_];
      if (c == '<') {
        fail("a bare '<'");
        break;
      }
      if (c != '&') {
        out += c;
        ++at_;
        continue;
      }
      static const std::map<std::string, char> entities{
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool known = false;
      for (const auto& [entity, c2] : entities) {
        if (startsWith(entity.c_str())) {
          out += c2;
          at_ += entity.size();
          known = true;
          break;
        }
      }
      if (!known) fail("a bare '&'");
    }
    return out;
  }
  Element element() {
    Element e;
    if (!startsWith("<")) {
      fail("'<' expected");
      return e;
    }
    ++at_;
    e.name = name();
    for (;;) {
      skipSpace();
      if (startsWith("/>")) {
        at_ += 2;
        return e;
      }
      if (startsWith(">")) break;
      if (at_ >= text_.size()) return e;
      const std::string attribute = name();
      skipSpace();
      if (!startsWith("=\"")) {
        fail("=\" expected after " + attribute);
        return e;
      }
      at_ += 2;
      const std::string value = characters('"');
      ++at_;
      if (!e.attributes.emplace(attribute, value).second) fail("a second " + attribute);
    }
    ++at_;
    for (;;) {
      e.text += characters('<');
      if (at_ >= text_.size()) {
        fail("</" + e.name + "> expected");
        return e;
      }
      if (startsWith("<!--")) {
        skipMisc();
      } else if (startsWith("</")) {
        at_ += 2;
        if (name() != e.name) fail("</" + e.name + "> expected");
        skipSpace();
        if (!startsWith(">")) fail("'>' expected");
        ++at_;
        return e;
      } else {
        e.children.push_back(element());
      }
    }
  }

  std::string text_;
  std::size_t at_ = 0;
  std::string fault_;
};

Element manifestOf(const std::string& xml) {
  XmlReader reader(xml);
  Element root = reader.root();
  EXPECT_EQ(reader.fault(), "") << xml;
  return root;
}

std::string trimmed(const std::string& s) {
  const std::size_t from = s.find_first_not_of(" \n\t");
  return from == std::string::npos ? "" : s.substr(from, s.find_last_not_of(" \n\t") - from + 1);
}

const std::string kPage = "<!DOCTYPE html>\n<html data-pass=\"80\"><p>a page</p></html>\n";

// --- The package ---------------------------------------------------------------

TEST_F(ScormPackage, HoldsTheManifestThenThePageAtOneFixedTime) {
  ASSERT_EQ(writeScormPackage(at("p.zip"), "triangle.txt", kPage, 80), 0);
  const std::vector<Entry> entries = entriesOf(at("p.zip"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "imsmanifest.xml");
  EXPECT_EQ(entries[1].name, "index.html");
  EXPECT_EQ(entries[1].bytes, kPage);
  for (const Entry& e : entries) {
    EXPECT_EQ(e.time.tm_year, 100) << e.name;
    EXPECT_EQ(e.time.tm_mon, 0) << e.name;
    EXPECT_EQ(e.time.tm_mday, 1) << e.name;
    EXPECT_EQ(e.time.tm_hour * 60 + e.time.tm_min, 0) << e.name;
  }
  EXPECT_EQ(filesIn(folder), std::set<std::string>{"p.zip"});
}

// What a SCORM 1.2 platform reads: the version, the one item it offers and
// its mastery score, and the one SCO it launches, an entry of the zip.
TEST_F(ScormPackage, ManifestNamesOneScoLaunchedAtThePageWithItsMasteryScore) {
  for (const int pass : {0, 1, 80, 100}) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    ASSERT_EQ(writeScormPackage(at("p.zip"), "triangle.txt", kPage, pass), 0);
    const std::vector<Entry> entries = entriesOf(at("p.zip"));
    ASSERT_EQ(entries.size(), 2u);
    const Element manifest = manifestOf(entries[0].bytes);
    EXPECT_EQ(manifest.name, "manifest");
    EXPECT_EQ(manifest.attributes.at("xmlns"), "http://www.imsproject.org/xsd/imscp_rootv1p1p2");
    EXPECT_EQ(manifest.attributes.at("xmlns:adlcp"), "http://www.adlnet.org/xsd/adlcp_rootv1p2");
    EXPECT_NE(manifest.attributes.at("identifier"), "");
    const Element& metadata = manifest.only("metadata");
    EXPECT_EQ(trimmed(metadata.only("schema").text), "ADL SCORM");
    EXPECT_EQ(trimmed(metadata.only("schemaversion").text), "1.2");

    const Element& organizations = manifest.only("organizations");
    const Element& organization = organizations.only("organization");
    EXPECT_EQ(organizations.attributes.at("default"), organization.attributes.at("identifier"));
    EXPECT_EQ(organization.only("title").text, "triangle.txt");
    const Element& item = organization.only("item");
    EXPECT_EQ(item.only("title").text, "triangle.txt");
    EXPECT_EQ(trimmed(item.only("adlcp:masteryscore").text), std::to_string(pass));

    const Element& resource = manifest.only("resources").only("resource");
    EXPECT_EQ(item.attributes.at("identifierref"), resource.attributes.at("identifier"));
    EXPECT_EQ(resource.attributes.at("adlcp:scormtype"), "sco");
    EXPECT_EQ(resource.attributes.at("type"), "webcontent");
    const std::string href = resource.attributes.at("href");
    EXPECT_EQ(href, entries[1].name);
    EXPECT_EQ(resource.only("file").attributes.at("href"), href);
  }
}

// A file's name is any bytes: the manifest holds them as XML text, and
// what XML cannot hold as U+FFFD.
TEST_F(ScormPackage, TitleIsEscapedAndMadeUtf8) {
  const struct {
    std::string title, read;
  } cases[] = {
      {"a & b <c> \"d\" 'e'", "a & b <c> \"d\" 'e'"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3"},
      {"latin1 caf\xE9.txt", "latin1 caf\xEF\xBF\xBD.txt"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul \0 bell \x07", 12), "nul \xEF\xBF\xBD bell \xEF\xBF\xBD"},
      {"</title></item>", "</title></item>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_EQ(writeScormPackage(at("p.zip"), c.title, kPage, 80), 0);
    const std::vector<Entry> entries = entriesOf(at("p.zip"));
    ASSERT_EQ(entries.size(), 2u);
    const Element manifest = manifestOf(entries[0].bytes);
    const Element& organization = manifest.only("organizations").only("organization");
    EXPECT_EQ(organization.only("title").text, c.read);
    EXPECT_EQ(organization.only("item").only("title").text, c.read);
  }
}

// The same arguments give the same bytes, in any time zone; another page,
// another manifest identifier, so that a platform keeps two packages apart.
TEST_F(ScormPackage, SameArgumentsGiveTheSameBytes) {
  const char* const saved = std::getenv("TZ");
  const std::string zone = saved != nullptr ? saved : "";
  std::vector<std::string> zips;
  for (const char* tz : {"UTC", "Asia/Tokyo", "America/New_York", "Australia/Lord_Howe"}) {
    setenv("TZ", tz, 1);
    tzset();
    const std::string path = at(std::string("p") + std::to_string(zips.size()) + ".zip");
    ASSERT_EQ(writeScormPackage(path, "triangle.txt", kPage, 80), 0);
    zips.push_back(contentOf(path));
  }
  if (saved != nullptr) {
    setenv("TZ", zone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  for (const std::string& zip : zips) EXPECT_EQ(zip, zips[0]);

  ASSERT_EQ(writeScormPackage(at("other.zip"), "triangle.txt", kPage + " ", 80), 0);
  const auto identifier = [](const std::string& path) {
    return manifestOf(entriesOf(path).at(0).bytes).attributes.at("identifier");
  };
  EXPECT_NE(identifier(at("other.zip")), identifier(at("p0.zip")));
}

TEST_F(ScormPackage, ReplacesAFileAtZip) {
  writeFile(at("p.zip"), "an older file, not a zip");
  ASSERT_EQ(writeScormPackage(at("p.zip"), "triangle.txt", kPage, 80), 0);
  const std::vector<Entry> entries = entriesOf(at("p.zip"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].bytes, kPage);
  EXPECT_EQ(filesIn(folder), std::set<std::string>{"p.zip"});
}

// --- Failures ------------------------------------------------------------------

// Runs writeScormPackage in a child process, after `before` (there), with
// its standard error gathered; the status it returned and what it wrote.
struct Outcome {
  int status;
  std::string error;
};
template <typename Before>
Outcome inChild(const std::string& folder, const std::string& zip, const std::string& page,
                Before before) {
  const std::string errors = folder + ".stderr";  // beside the folder, which the test lists
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 2) < 0) _exit(100);
    before();
    _exit(writeScormPackage(zip, "triangle.txt", page, 80));
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentOf(errors)};
  unlink(errors.c_str());
  return outcome;
}

// One line: the program, the package's path and a reason.
void expectOneLine(const Outcome& outcome, const std::string& zip, const std::string& reason) {
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.error,
            "prim-trace-file: cannot write the package \"" + zip + "\": " + reason + "\n");
}

TEST_F(ScormPackage, RefusesAPlaceItCannotWriteAndLeavesNothing) {
  mkdir(at("folder").c_str(), 0755);
  writeFile(at("file"), "a file");
  const struct {
    std::string zip, reason;
  } cases[] = {
      {at("missing/p.zip"), "No such file or directory"},
      {at("missing/deeper/p.zip"), "No such file or directory"},
      {at("file/p.zip"), "Not a directory"},
      {at("folder"), "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zip);
    const Outcome outcome = inChild(folder, c.zip, kPage, [] {});
    expectOneLine(outcome, c.zip, c.reason);
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"file", "folder"}));
    EXPECT_EQ(filesIn(at("folder")), std::set<std::string>{});
    EXPECT_EQ(contentOf(at("file")), "a file");
  }
}

// A write that fails halfway (here at the file size limit, as on a full
// disk): no temporary is left, and the file that was at ZIP stays as it was.
TEST_F(ScormPackage, AFailedWriteLeavesNoTemporaryAndKeepsTheOldFile) {
  // A page that deflate cannot shrink, larger than the limit.
  std::string page;
  unsigned state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    page += static_cast<char>(state >> 24);
  }
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "over an old file" : "a new file");
    if (old) writeFile(at("p.zip"), "the old package");
    const Outcome outcome = inChild(folder, at("p.zip"), page, [] {
      std::signal(SIGXFSZ, SIG_IGN);
      constexpr rlim_t kMost = rlim_t{64} * 1024;
      const rlimit limit{kMost, kMost};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    expectOneLine(outcome, at("p.zip"), "File too large");
    EXPECT_EQ(filesIn(folder), old ? std::set<std::string>{"p.zip"} : std::set<std::string>{});
    if (old) {
      EXPECT_EQ(contentOf(at("p.zip")), "the old package");
    }
  }
}

}  // namespace
