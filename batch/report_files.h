#pragma once
// Each member's full report as a UTF-8 text file in one folder.

#include <string>
#include <string_view>

#include "batch/member_result.h"

namespace korvane {

// "12_L1.txt" for the row of line 12 with id "L1". The id is made safe for a
// file name: every byte other than an ASCII letter, digit, '-', '_' or '.'
// and other than a well-formed non-ASCII UTF-8 character becomes '_' (so no
// path separator or control character survives), runs of '.' become one,
// dots at its end go, and it is cut to 120 bytes at a character's end.
// "../x" -> "12_._x.txt"; ".." -> "12_.txt".
std::string ReportFileName(std::uint64_t line, std::string_view id);

class ReportFiles {
 public:
  // Creates `folder` when it does not exist. Throws OutputError.
  explicit ReportFiles(std::string folder);
  // Writes the report lines of `result`, then for a row that failed or was
  // refused the message, each file whole (ReplacingFile). Safe to call on
  // several threads for different rows. Throws OutputError.
  void Write(const MemberResult& result) const;

 private:
  std::string folder_;
};

}  // namespace korvane
