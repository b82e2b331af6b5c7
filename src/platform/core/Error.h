#pragma once

#include <exception>
#include <string>

#include "platform/core/Value.h"

namespace platform {

// The reason of a rejected promise or a thrown guard: a message and an
// optional value (a failed server call carries the server's reply record).
class Error : public std::exception {
 public:
  Error() = default;
  explicit Error(std::string message, Value detail = {})
      : message_(std::move(message)), detail_(std::move(detail)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const Value& detail() const { return detail_; }

 private:
  std::string message_;
  Value detail_;
};

}  // namespace platform
