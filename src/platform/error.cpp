#include "platform/error.h"

namespace platform {

RuntimeError::RuntimeError(int32_t number, const QString &text, const QString &reason)
    : std::runtime_error(text.toStdString()), number_(number), text_(text), reason_(reason) {}

}  // namespace platform
