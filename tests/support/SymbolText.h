#pragma once

#include <string>

#include "platform/display/Library.h"
#include "platform/display/Symbol.h"

namespace testsupport {

// Every field of a symbol as text, its own children's symbols included, so
// that two readings of a symbol compare whole.
std::string symbolText(const platform::Symbol& s);

// Every symbol of a library, in name order, as symbolText writes it, with
// whether each (and each child's own symbol) belongs to `library`.
std::string libraryText(const platform::Library& library);

}  // namespace testsupport
