/*
 * Writes each member's report to the file folder/<line>_<safe id>.txt. ReportFileName turns the id
 * into a name that cannot leave the folder. ReportFiles makes sure the folder exists, and Write
 * joins the report lines and the message and writes them through WriteFileWhole.
 */
#include "batch/report_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "batch/replacing_file.h"
#include "batch/table_writer.h"
#include "batch/text_encoding.h"

namespace korvane {
namespace {

constexpr std::size_t kMaxIdBytes = 120;
constexpr std::string_view kCannotMakeFolder = "无法创建报告目录";

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '_' || c == '.';
}

// The length of the well-formed non-ASCII character at s[i], or 0.
std::size_t CharacterAt(std::string_view s, std::size_t i) {
  // Tries lengths 2, 3 and 4 and returns the first that IsUtf8 accepts.
  for (std::size_t n = 2; n <= 4 && i + n <= s.size(); ++n) {
    const std::string_view c = s.substr(i, n);
    if (IsUtf8(c)) return n;
  }
  return 0;
}

}  // namespace

std::string ReportFileName(std::uint64_t line, std::string_view id) {
  std::string safe;
  std::size_t i = 0;
  // A multibyte character is appended only whole and only if it fits within kMaxIdBytes; otherwise
  // the loop stops. A byte that starts no valid character, or a non-plain ASCII byte, becomes '_',
  // e.g. "a/b" gives "a_b".
  while (i < id.size() && safe.size() < kMaxIdBytes) {
    const char c = id[i];
    if (IsPlain(c)) {
      if (!(c == '.' && !safe.empty() && safe.back() == '.')) safe += c;
      ++i;
      continue;
    }
    const std::size_t n = static_cast<unsigned char>(c) >= 0x80 ? CharacterAt(id, i) : 0;
    if (n == 0) {
      safe += '_';
      ++i;
    } else if (safe.size() + n <= kMaxIdBytes) {
      safe.append(id.substr(i, n));
      i += n;
    } else {
      break;
    }
  }
  while (!safe.empty() && safe.back() == '.') safe.pop_back();  // no ".." before "txt"
  return std::to_string(line) + "_" + safe + ".txt";
}

ReportFiles::ReportFiles(std::string folder) : folder_(std::move(folder)) {
  // EEXIST is accepted, but it is also the error for an existing non-directory, so stat then
  // confirms that the path is a directory.
  if (mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST)
    throw OutputError(std::string(kCannotMakeFolder) + " \"" + folder_ +
                      "\": " + std::strerror(errno));
  struct stat st;
  if (stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw OutputError(std::string(kCannotMakeFolder) + " \"" + folder_ + "\"");
}

void ReportFiles::Write(const MemberResult& result) const {
  std::string text;
  // Without a kept report the lines are empty and only the message, if any, is written.
  for (const std::string& line : result.outcome.report) text += line + '\n';
  if (!result.message.empty()) text += result.message + '\n';
  WriteFileWhole(folder_ + "/" + ReportFileName(result.line, result.id), text);
}

}  // namespace korvane
