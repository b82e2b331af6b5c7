#pragma once

#include <span>
#include <string_view>

namespace qwd {

// The kind a child must have for the code that reads it.
enum class ChildKind { Any, Text, Clip, Container };

// One child a class reaches inside a symbol, by dotted path, with the frame
// labels it moves that child to (a clip child only).
struct ChildUse {
  std::string_view path;
  ChildKind kind = ChildKind::Any;
  std::span<const std::string_view> labels = {};
};

// A library symbol a class creates or is handed, with every child it reads
// and the frame labels it moves the symbol itself to (a clip symbol only).
// Each class keeps its table next to the code that reads the children; the
// manifest test checks every table against the bundled library.
struct SymbolUse {
  std::string_view symbol;
  std::span<const ChildUse> children = {};
  std::span<const std::string_view> labels = {};
};

}  // namespace qwd
