#include "batch/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "batch/table_writer.h"

namespace korvane {
namespace {

constexpr std::string_view kCannotCreate = "无法在 \"%s\" 旁边创建临时文件";
constexpr std::string_view kCannotFinish = "无法写完 \"%s\"";

std::string Reason(std::string_view what, const std::string& path) {
  std::string message(what);
  message.replace(message.find("%s"), 2, path);
  return message + ": " + std::strerror(errno);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  const std::size_t slash = target_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name =
      slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::vector<char> pattern;
  const std::string text = folder + "." + name + ".XXXXXX";
  pattern.assign(text.begin(), text.end());
  pattern.push_back('\0');
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw OutputError(Reason(kCannotCreate, target_));
  close(fd);
  temporary_ = pattern.data();
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) unlink(temporary_.c_str());
}

void ReplacingFile::Commit() {
  const int fd = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0 && fchmod(fd, NewFileMode()) == 0;
  if (fd >= 0) close(fd);
  if (!synced || rename(temporary_.c_str(), target_.c_str()) != 0)
    throw OutputError(Reason(kCannotFinish, target_));
  committed_ = true;
}

void WriteFileWhole(const std::string& path, std::string_view text) {
  ReplacingFile file(path);
  std::FILE* out = std::fopen(file.TemporaryPath().c_str(), "wb");
  if (out == nullptr) throw OutputError(Reason(kCannotFinish, path));
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !written) throw OutputError(Reason(kCannotFinish, path));
  file.Commit();
}

}  // namespace korvane
