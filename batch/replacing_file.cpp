/*
 * Makes a file appear whole or not at all. The constructor creates an empty temporary file beside
 * the target with an exclusive create. Writers then fill it by its path. Commit syncs it to disk
 * and renames it over the target, and the destructor unlinks it unless Commit succeeded;
 * WriteFileWhole runs that whole sequence for an in-memory text.
 */
#include "batch/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

#include "batch/table_writer.h"

namespace korvane {
namespace {

constexpr std::string_view kCannotCreate = "无法在 \"%s\" 旁边创建临时文件";
constexpr std::string_view kCannotFinish = "无法写完 \"%s\"";

std::string Reason(std::string_view what, const std::string& path) {
  // This reads errno, so it must be called right after the failing call. It substitutes the path
  // for the first "%s".
  std::string message(what);
  message.replace(message.find("%s"), 2, path);
  return message + ": " + std::strerror(errno);
}

// Creates `prefix` + six random letters or digits, new, with mode 0666 less
// the umask, which the kernel applies: reading the umask means setting it,
// and that would race every other thread's files. Returns the descriptor,
// or -1 with errno.
int CreateUnique(const std::string& prefix, std::string* path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Each thread has its own generator, seeded once, so threads share no state. EEXIST is retried
  // up to 100 times; any other error is returned at once.
  thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix;
    for (int i = 0; i < 6; ++i) candidate += kLetters[random() % (sizeof kLetters - 1)];
    // O_EXCL means an existing file is never opened or truncated, even when a name collides.
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *path = std::move(candidate);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  const std::size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // For example, "out/t.csv" gives "out/.t.csv." plus six characters; a target with no '/' gives a
  // file in the working directory.
  const int fd = CreateUnique(folder + "." + name + ".", &temporary_);
  if (fd < 0) throw OutputError(Reason(kCannotCreate, target_));
  // The file itself stays; writers reopen it by TemporaryPath.
  close(fd);
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) unlink(temporary_.c_str());
}

void ReplacingFile::Commit() {
  // A fresh descriptor is opened because the writers have closed theirs. The rename happens only
  // after the data is on disk, so the target holds either the old file or the complete new one.
  const int fd = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  // On failure committed_ stays false, so the destructor still removes the temporary file.
  if (!synced || rename(temporary_.c_str(), target_.c_str()) != 0)
    throw OutputError(Reason(kCannotFinish, target_));
  committed_ = true;
}

void WriteFileWhole(const std::string& path, std::string_view text) {
  ReplacingFile file(path);
  // "wb" truncates the temporary file. fclose is checked because buffered write errors can appear
  // only there. Any throw leaves the file uncommitted.
  std::FILE* out = std::fopen(file.TemporaryPath().c_str(), "wb");
  if (out == nullptr) throw OutputError(Reason(kCannotFinish, path));
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) throw OutputError(Reason(kCannotFinish, path));
  file.Commit();
}

}  // namespace korvane
