#pragma once

#include <span>

#include "view/setup/SymbolUse.h"

namespace qwd {

// The symbols and children the contract pages read, one table per page.
struct contractSymbols {
  static std::span<const SymbolUse> normal();
  static std::span<const SymbolUse> special();
  static std::span<const SymbolUse> area();
};

}  // namespace qwd
