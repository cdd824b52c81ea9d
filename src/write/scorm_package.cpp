// A page as a SCORM 1.2 package (write/scorm_package.h).
#include "write/scorm_package.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "cli/exit_status.h"
#include "text/plain_text.h"

namespace {

constexpr char kManifestName[] = "imsmanifest.xml";
// U+FFFD, for a byte of the title that XML cannot hold.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence at text[at] that XML 1.0 allows as one
// character, or 0: a stray byte, an overlong form, a surrogate, a code
// point past U+10FFFF, U+FFFE, U+FFFF, or a control other than tab and
// the line breaks.
std::size_t xmlCharacterAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
      code == 0xFFFF) {
    return 0;
  }
  return length;
}

// Text as XML's character data and attribute values hold it.
std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = xmlCharacterAt(text, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    switch (text[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.append(text, at, length);
    }
    at += length;
  }
  return out;
}

// A name for the manifest that another page's package does not share, so
// that a platform holding several keeps them apart: FNV-1a of the page.
std::string identifierOf(std::string_view page) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : page) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("prim-trace-") + hex;
}

// 2000-01-01 00:00 on this machine's clock. A zip's times are local times
// with no zone, which libzip makes of a time_t by localtime: this one reads
// as the same date and hour in any time zone, so the bytes are the same.
std::time_t entryTime() {
  std::tm day{};
  day.tm_year = 100;
  day.tm_mday = 1;
  day.tm_isdst = -1;
  return std::mktime(&day);
}

std::string reasonOf(const zip_error_t* error) {
  const int system = zip_error_code_system(error);
  if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0) return std::strerror(system);
  // zip_error_strerror keeps its text in the error, which it needs writable.
  zip_error_t copy;
  zip_error_init(&copy);
  zip_error_set(&copy, zip_error_code_zip(error), system);
  std::string reason = zip_error_strerror(&copy);
  zip_error_fini(&copy);
  return reason;
}

int failed(const std::string& zipPath, const std::string& reason) {
  std::fprintf(stderr, "%s: cannot write the package \"%s\": %s\n", kProgram,
               escapedBytes(zipPath).c_str(), reason.c_str());
  return kSystemFailed;
}

// An archive not yet written, given up unless it is closed.
struct Discard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Archive = std::unique_ptr<zip_t, Discard>;

// Adds `bytes` (which live until the archive is closed) as entry `name`, a
// plain file of mode 0644 made at entryTime(); the reason it failed, or "".
std::string add(zip_t* zip, const char* name, std::string_view bytes) {
  zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
  if (source == nullptr) return reasonOf(zip_get_error(zip));
  const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return reasonOf(zip_get_error(zip));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  constexpr zip_uint32_t kRegularFile = 0100644;
  if (zip_file_set_mtime(zip, at, entryTime(), 0) != 0 ||
      zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, kRegularFile << 16) != 0) {
    return reasonOf(zip_get_error(zip));
  }
  return "";
}

}  // namespace

std::string scormManifest(std::string_view identifier, std::string_view title, int passPercent) {
  const std::string name = xmlText(title);
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier=")" +
         xmlText(identifier) + R"(" version="1"
          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
          xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
          xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="organization">
    <organization identifier="organization">
      <title>)" +
         name + R"(</title>
      <item identifier="item" identifierref="page" isvisible="true">
        <title>)" +
         name + R"(</title>
        <adlcp:masteryscore>)" +
         std::to_string(passPercent) + R"(</adlcp:masteryscore>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormtype="sco" href=")" +
         kScormPageName + R"(">
      <file href=")" +
         kScormPageName +
         R"("/>
    </resource>
  </resources>
</manifest>
)";
}

int writeScormPackage(const std::string& zipPath, const std::string& title,
                      const std::string& pageHtml, int passPercent) {
  const std::string manifest = scormManifest(identifierOf(pageHtml), title, passPercent);
  // libzip would call a folder at zipPath an operation it does not support.
  struct stat status {};
  if (stat(zipPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    return failed(zipPath, std::strerror(EISDIR));
  }
  // ZIP_TRUNCATE: whatever is at zipPath is not read, and stays until the
  // new archive is renamed over it at zip_close.
  int openError = 0;
  Archive zip(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, openError);
    const std::string reason = reasonOf(&error);
    zip_error_fini(&error);
    return failed(zipPath, reason);
  }
  std::string reason = add(zip.get(), kManifestName, manifest);
  if (reason.empty()) reason = add(zip.get(), kScormPageName, pageHtml);
  if (!reason.empty()) return failed(zipPath, reason);
  // zip_close writes a temporary beside zipPath and renames it; when that
  // fails, it removes the temporary and keeps the archive, which the
  // Archive then discards.
  if (zip_close(zip.get()) != 0) return failed(zipPath, reasonOf(zip_get_error(zip.get())));
  static_cast<void>(zip.release());  // closed, and freed by zip_close
  return 0;
}
