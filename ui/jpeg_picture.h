#pragma once
// A JPEG picture as the window keeps its sketches: the file's bytes in memory
// with the image size from the header, the pixels decoded by libjpeg only
// when a copy is first drawn.

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace korvane {

// The facts of a JPEG header.
struct JpegHeader {
  int width = 0;
  int height = 0;
  bool grayscale = false;
  bool progressive = false;
};

// Reads the header from `data`. Throws EJPEG with libjpeg's message code:
// bytes not starting with FF D8 -> 53, no bytes at all -> 42.
JpegHeader ReadJpegHeader(const std::vector<unsigned char>& data);

// Decodes the pixels; warnings (a truncated scan) are ignored and the missing
// rows stay grey. Throws EJPEG with libjpeg's message code, also for an image
// too large to hold in memory (JERR_IMAGE_TOO_BIG).
QImage DecodeJpeg(const std::vector<unsigned char>& data);

class JpegPicture {
 public:
  // Files larger than this are refused when loading (std::bad_alloc, as when
  // memory runs out): no sketch is anywhere near it.
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

  // An empty picture: no data, draws nothing.
  JpegPicture() = default;

  // A copy shares the bytes and the header but not the decoded pixels: it is
  // decoded afresh on its own first draw.
  JpegPicture(const JpegPicture& other);
  JpegPicture& operator=(const JpegPicture& other);

  // Reads the whole file at `path` (relative paths against the current
  // directory), then its header. A 0-byte file is kept without reading a
  // header.
  // Throws EFOpenError("<absolute path>", "<system's reason>") when the file
  // cannot be opened (the picture keeps no data), EJPEG when the header
  // cannot be read (the picture keeps the bytes).
  void LoadFromFile(const std::string& path);

  // Takes bytes held in memory (the program's own logo) and reads the header.
  // Throws EJPEG as LoadFromFile.
  void LoadFromBytes(std::vector<unsigned char> bytes);

  bool HasData() const { return bytes_ != nullptr; }
  const JpegHeader& Header() const { return header_; }
  int Width() const { return header_.width; }
  int Height() const { return header_.height; }
  // True when both share the same bytes in memory.
  bool SharesBytesWith(const JpegPicture& other) const {
    return bytes_ != nullptr && bytes_ == other.bytes_;
  }

  // Draws the picture at natural size with its top-left corner at `at`.
  // The first draw decodes; a decoding error is thrown once (EJPEG) and the
  // picture then draws nothing, so a repaint while the error is shown adds
  // nothing new.
  void Draw(QPainter& painter, QPoint at);

 private:
  std::shared_ptr<const std::vector<unsigned char>> bytes_;
  JpegHeader header_;
  bool decode_attempted_ = false;
  QImage pixels_;
};

}  // namespace korvane
