#pragma once

#include <string>

#include "platform/core/Error.h"

namespace qwd {

// A failure as the log names it: its text, and for a failed exchange the
// address (already without user name, password and query) and the status,
// unless the text already ends with that status.
std::string failureText(const platform::Error& e);

}  // namespace qwd
