#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/Field.h"
#include "platform/core/Value.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd::columns {

// A number-list column read as "[" + text + "]" in JSON; the empty (or null)
// text gives the empty list. A text that is not valid JSON throws
// platform::Error naming the column and the text.
platform::Value::List numberList(const Text& text, std::string_view column);

// The entries of a parsed number list as reals (a non-number entry: NaN).
std::vector<double> reals(const platform::Value::List& list);

// A flag column seen as a flag: true when the number is neither 0 nor NaN.
bool flagOf(double number);

// The text of a field, or the empty text when it is null.
std::string_view textOf(const Text& text);

// The library symbol of a symbol column, looked up at each call. `symbol`
// throws platform::Error for the empty name or a name no symbol bears;
// `symbolOrNull` gives null for the empty name and throws for an unknown one.
std::shared_ptr<const platform::Symbol> symbol(const Text& name);
std::shared_ptr<const platform::Symbol> symbolOrNull(const Text& name);
// A new instance of the library symbol of a symbol column; throws
// platform::Error for the empty name or a name no symbol bears.
std::shared_ptr<platform::DisplayObject> clip(const Text& name);

// The library sound of a sound column, looked up at each call (a name
// resolves only inside the sound library, never as a path). `sound` throws
// platform::Error for the empty name or a name no sound bears; `soundOrNull`
// gives null for the empty name and throws for an unknown one.
std::shared_ptr<const platform::SoundClass> sound(const Text& name);
std::shared_ptr<const platform::SoundClass> soundOrNull(const Text& name);

// The balloons of a tip or guide as (text, face) pairs: the non-empty texts
// in order, each paired with the face at its position among them (an empty
// face is "Default").
std::vector<std::pair<std::string, std::string>> balloonPairs(const std::array<const Text*, 8>& texts,
                                                              const std::array<const Text*, 8>& faces);

}  // namespace qwd::columns
