#pragma once
// The system's error kinds. Each carries one message; only the message
// reaches the user (through the one guard of the window, or the command's
// error output). KindName() names the kind for scripts.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace korvane {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  virtual const char* KindName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

// A message of an error kind's own in place of its usual one: the
// gb50017-2017 run's, which name the input (EConvertError, EOverflow).
struct OwnMessage {
  std::string text;
};

// A numeric text that the number rules reject.
// EConvertError("1,5").Message() == "'1,5' is not a valid floating point value"
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view text);
  explicit EConvertError(OwnMessage message) : Exception(std::move(message.text)) {}
  const char* KindName() const noexcept override { return "EConvertError"; }
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EExternal"; }
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
  const char* KindName() const noexcept override { return "EMathError"; }
};

// A non-zero value divided by zero.
class EZeroDivide : public EMathError {
 public:
  EZeroDivide();
  const char* KindName() const noexcept override { return "EZeroDivide"; }
};

// Zero divided by zero, the square root of a negative value.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
  const char* KindName() const noexcept override { return "EInvalidOp"; }
};

// A result too large for its destination, a store into a 32-bit float included.
class EOverflow : public EMathError {
 public:
  EOverflow();
  explicit EOverflow(OwnMessage message) : EMathError(std::move(message.text)) {}
  const char* KindName() const noexcept override { return "EOverflow"; }
};

class EStreamError : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EStreamError"; }
};

class EFileStreamError : public EStreamError {
 public:
  using EStreamError::EStreamError;
  const char* KindName() const noexcept override { return "EFileStreamError"; }
};

// A file that cannot be opened for reading. `path` is the absolute path;
// `reason` the system's description of the failure, from which trailing
// characters below 33 and trailing periods are removed.
// EFOpenError("/x/images/hsec.jpg", "No such file or directory").Message()
//   == "Cannot open file \"/x/images/hsec.jpg\". No such file or directory"
class EFOpenError : public EFileStreamError {
 public:
  EFOpenError(std::string_view path, std::string_view reason);
  const char* KindName() const noexcept override { return "EFOpenError"; }
};

// A file that cannot be created or written whole, with the same `path` and
// `reason` rules as EFOpenError.
// EFCreateError("/x/L1.pdf", "Permission denied").Message()
//   == "Cannot create file \"/x/L1.pdf\". Permission denied"
class EFCreateError : public EFileStreamError {
 public:
  EFCreateError(std::string_view path, std::string_view reason);
  const char* KindName() const noexcept override { return "EFCreateError"; }
  // The parts of the message, for a front end that words it in its own way.
  const std::string& Path() const noexcept { return path_; }
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::string path_, reason_;
};

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
  const char* KindName() const noexcept override { return "EInvalidGraphic"; }
};

// The JPEG decoder reported an error; `code` is libjpeg's msg_code.
// EJPEG(53).Message() == "JPEG error #53"
class EJPEG : public EInvalidGraphic {
 public:
  explicit EJPEG(int code);
  const char* KindName() const noexcept override { return "EJPEG"; }
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

// A member that a rule set cannot check, refused before anything is computed.
// `field` names the input at fault ("tf", "as", "grade", ...).
// InvalidMember("tf", "tf must be greater than 0").Message()
//   == "tf must be greater than 0"
class InvalidMember : public Exception {
 public:
  InvalidMember(std::string field, std::string message)
      : Exception(std::move(message)), field_(std::move(field)) {}
  const char* KindName() const noexcept override { return "InvalidMember"; }
  const std::string& Field() const noexcept { return field_; }

 private:
  std::string field_;
};

}  // namespace korvane
