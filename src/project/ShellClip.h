#pragma once

#include <memory>
#include <string_view>

#include "platform/display/MovieClip.h"

namespace qwd {

// A library clip named `name` for the shell's own parts, or an empty clip
// of that name when the library lacks it (logged), so that a missing drawing
// never stops the shell.
std::shared_ptr<platform::MovieClip> makeShellClip(std::string_view name);

}  // namespace qwd
