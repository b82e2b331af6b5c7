#include "models/statics/Columns.h"

#include <cmath>

#include "models/BaseModel.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"
#include "platform/media/SoundClass.h"

namespace qwd::columns {

platform::Value::List numberList(const Text& text, std::string_view column) {
  try {
    return model_support::parseNumberList(text);
  } catch (const platform::Error& e) {
    throw platform::Error(std::string(column) + " : 数値のリストとして読めません (" + text.value_or("") + ") " +
                          e.what());
  }
}

std::vector<double> reals(const platform::Value::List& list) {
  std::vector<double> out;
  out.reserve(list.size());
  for (const auto& v : list) out.push_back(v.isNumber() ? v.asNumber() : std::nan(""));
  return out;
}

bool flagOf(double number) { return !std::isnan(number) && number != 0; }

std::string_view textOf(const Text& text) { return text ? std::string_view(*text) : std::string_view(); }

std::shared_ptr<const platform::Symbol> symbol(const Text& name) {
  return platform::Library::instance().symbolHandle(name.value_or(""));
}

std::shared_ptr<const platform::Symbol> symbolOrNull(const Text& name) {
  if (!name || name->empty()) return nullptr;
  return symbol(name);
}

std::shared_ptr<platform::DisplayObject> clip(const Text& name) {
  return platform::Library::instance().create(name.value_or(""));
}

std::shared_ptr<const platform::SoundClass> sound(const Text& name) {
  return platform::SoundClass::lookup(name.value_or(""));
}

std::shared_ptr<const platform::SoundClass> soundOrNull(const Text& name) {
  if (!name || name->empty()) return nullptr;
  return sound(name);
}

std::vector<std::pair<std::string, std::string>> balloonPairs(const std::array<const Text*, 8>& texts,
                                                              const std::array<const Text*, 8>& faces) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Text* t : texts)
    if (*t && !(*t)->empty()) out.emplace_back(**t, "");
  for (size_t k = 0; k < out.size(); ++k) {
    const Text& f = *faces[k];
    out[k].second = f && !f->empty() ? *f : "Default";
  }
  return out;
}

}  // namespace qwd::columns
