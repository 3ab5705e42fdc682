#include "ui/jpeg_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// clang-format off
#include <cstdio>   // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <QPainter>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>

#include "text/errors.h"

namespace korvane {
namespace {

// Nothing a sketch needs comes near this; it keeps a hostile header from
// making the decoder allocate gigabytes (8192 x 8192 RGB is 192 MiB).
constexpr std::uint64_t kMaxDecodedPixels = std::uint64_t{8192} * 8192;

// libjpeg reports errors through error_exit, which must not return. It jumps
// back into RunDecoder; no C++ frame lies between the two, and the C++ error
// is thrown only after the jump has landed.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a truncated scan, for instance) are ignored and never printed.
void EmitMessage(j_common_ptr, int) {}
void OutputMessage(j_common_ptr) {}

// Reads the header of `data` into `header` and, when `image` is given, the
// pixels into it. Returns 0, or libjpeg's message code of the first error.
int RunDecoder(const std::vector<unsigned char>& data, JpegHeader* header,
               QImage* image) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ErrorExit;
  err.pub.emit_message = EmitMessage;
  err.pub.output_message = OutputMessage;
  // Armed before jpeg_mem_src: empty input is reported by jpeg_mem_src itself.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return err.pub.msg_code;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  header->width = static_cast<int>(cinfo.image_width);
  header->height = static_cast<int>(cinfo.image_height);
  header->grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  header->progressive = cinfo.progressive_mode != 0;
  if (image != nullptr) {
    if (std::uint64_t{cinfo.image_width} * cinfo.image_height > kMaxDecodedPixels)
      ERREXIT1(&cinfo, JERR_IMAGE_TOO_BIG, 8192);
    cinfo.out_color_space = header->grayscale ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *image = QImage(
        static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
        header->grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image->isNull()) ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = image->scanLine(static_cast<int>(cinfo.output_scanline));
      if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) break;
    }
    jpeg_finish_decompress(&cinfo);
  }
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

// The path as the user should see it: resolved against the current directory.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads the whole file; on Linux a plain read-only open (other programs may
// still write). Non-blocking, so that a FIFO put in a sketch's place cannot
// hang the start-up.
std::vector<unsigned char> ReadWholeFile(const std::string& path) {
  const FileDescriptor file(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) throw EFOpenError(AbsolutePath(path), std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0)
    throw EFOpenError(AbsolutePath(path), std::strerror(errno));
  if (S_ISDIR(info.st_mode)) throw EFOpenError(AbsolutePath(path), std::strerror(EISDIR));
  if (info.st_size < 0 ||
      static_cast<std::uint64_t>(info.st_size) > JpegPicture::kMaxFileBytes)
    throw std::bad_alloc();

  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  unsigned char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EFOpenError(AbsolutePath(path), std::strerror(errno));
    }
    if (n == 0) break;
    // A device or a file still growing: stop at the same limit.
    if (bytes.size() + static_cast<std::size_t>(n) > JpegPicture::kMaxFileBytes)
      throw std::bad_alloc();
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace

JpegHeader ReadJpegHeader(const std::vector<unsigned char>& data) {
  JpegHeader header;
  if (const int code = RunDecoder(data, &header, nullptr); code != 0) throw EJPEG(code);
  return header;
}

QImage DecodeJpeg(const std::vector<unsigned char>& data) {
  JpegHeader header;
  QImage image;
  if (const int code = RunDecoder(data, &header, &image); code != 0) throw EJPEG(code);
  return image;
}

JpegPicture::JpegPicture(const JpegPicture& other)
    : bytes_(other.bytes_), header_(other.header_) {}

JpegPicture& JpegPicture::operator=(const JpegPicture& other) {
  if (this != &other) {
    bytes_ = other.bytes_;
    header_ = other.header_;
    decode_attempted_ = false;
    pixels_ = QImage();
  }
  return *this;
}

void JpegPicture::LoadFromFile(const std::string& path) {
  *this = JpegPicture();
  auto bytes = std::make_shared<const std::vector<unsigned char>>(ReadWholeFile(path));
  bytes_ = bytes;
  // An empty file is kept as it is; drawing it reports the empty input.
  if (!bytes->empty()) header_ = ReadJpegHeader(*bytes);
}

void JpegPicture::LoadFromBytes(std::vector<unsigned char> bytes) {
  *this = JpegPicture();
  auto shared = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
  bytes_ = shared;
  header_ = ReadJpegHeader(*shared);
}

void JpegPicture::Draw(QPainter& painter, QPoint at) {
  if (bytes_ == nullptr) return;
  if (!decode_attempted_) {
    decode_attempted_ = true;
    pixels_ = DecodeJpeg(*bytes_);
  }
  if (!pixels_.isNull()) painter.drawImage(at, pixels_);
}

}  // namespace korvane
