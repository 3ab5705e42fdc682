#pragma once
// A file written whole or not at all: the text goes to a temporary file
// beside the target, which is renamed into place only once complete. Until
// then an existing file of that name is untouched.

#include <string>

namespace korvane {

class ReplacingFile {
 public:
  // Creates the temporary file ".NAME.XXXXXX" in the target's folder, with
  // the permissions a new file gets (0666 less the umask).
  // Throws OutputError when the folder does not take a new file.
  explicit ReplacingFile(std::string target);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  const std::string& TemporaryPath() const { return temporary_; }
  const std::string& Target() const { return target_; }

  // Flushes the temporary file to disk and renames it to the target. Call
  // after every
  // writer of the temporary path has closed it. Throws OutputError.
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};

// Writes `text` to `path` through a ReplacingFile. Throws OutputError.
void WriteFileWhole(const std::string& path, std::string_view text);

}  // namespace korvane
