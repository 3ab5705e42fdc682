/*
 * Builds the messages of the error kinds declared in text/errors.h and throws the math faults for
 * the checked layer. File errors pass the system's reason through TrimReason, and Raise maps a
 * Fault to its exception kind.
 */
#include "text/errors.h"

#include <stdexcept>

#include "text/checked_float.h"

namespace korvane {
namespace {

// Removes trailing characters below 33 and trailing periods: "Permission denied.\n" becomes
// "Permission denied". A reason made only of such characters becomes empty.
std::string TrimReason(std::string_view reason) {
  while (!reason.empty()) {
    const unsigned char last = static_cast<unsigned char>(reason.back());
    // Read as unsigned, so bytes 128 and above count as kept characters.
    if (last >= 33 && last != '.') break;
    reason.remove_suffix(1);
  }
  return std::string(reason);
}

}  // namespace

EConvertError::EConvertError(std::string_view text)
    : Exception("'" + std::string(text) + "' is not a valid floating point value") {}

EZeroDivide::EZeroDivide() : EMathError("Floating point division by zero") {}

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}

EOverflow::EOverflow() : EMathError("Floating point overflow") {}

EFOpenError::EFOpenError(std::string_view path, std::string_view reason)
    : EFileStreamError("Cannot open file \"" + std::string(path) + "\". " +
                       TrimReason(reason)) {}

EFCreateError::EFCreateError(std::string_view path, std::string_view reason)
    : EFileStreamError("Cannot create file \"" + std::string(path) + "\". " +
                       TrimReason(reason)),
      path_(path),
      reason_(TrimReason(reason)) {}

EJPEG::EJPEG(int code)
    : EInvalidGraphic("JPEG error #" + std::to_string(code)), code_(code) {}

namespace checked_detail {
void RaiseOverflow() { throw EOverflow(); }
void RaiseInvalidOp() { throw EInvalidOp(); }
void RaiseZeroDivide() { throw EZeroDivide(); }
// Each Raise call throws, so no case falls through to the next. kNone, or a value outside the
// enum, reaches the logic_error.
void Raise(Fault fault) {
  switch (fault) {
    case Fault::kOverflow:
      RaiseOverflow();
    case Fault::kInvalidOp:
      RaiseInvalidOp();
    case Fault::kZeroDivide:
      RaiseZeroDivide();
    case Fault::kNone:
      break;
  }
  throw std::logic_error("checked_detail::Raise without a fault");
}
}  // namespace checked_detail

}  // namespace korvane
