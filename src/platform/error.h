#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace platform {

// A run-time error as the forms run time raises it: a number and its text.
// Every platform layer throws this one type; callers trap it and report it.
class RuntimeError : public std::runtime_error {
 public:
  // `reason`: the engine's own words for the failure, where it gave some.
  RuntimeError(int32_t number, const QString &text, const QString &reason = {});

  int32_t number() const { return number_; }
  const QString &text() const { return text_; }
  const QString &reason() const { return reason_; }

 private:
  int32_t number_;
  QString text_;
  QString reason_;
};

// Error numbers the stand-ins raise, where the original platform had one.
namespace err {
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t InvalidProperty = 380;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t BadFileFormat = 321;
inline constexpr int32_t LineTooLong = 59;  // the run time's "Bad record length"
inline constexpr int32_t CancelPressed = 32755;
inline constexpr int32_t DbFileNotFound = 3024;
inline constexpr int32_t DbTableNotFound = 3078;
inline constexpr int32_t DbNotADatabase = 3343;
inline constexpr int32_t DbGeneral = 3000;
}  // namespace err

}  // namespace platform
