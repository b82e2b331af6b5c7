#include "platform/core/JsonFastReader.h"

#include <memory>
#include <string>
#include <utility>

// simdjson rather than the general reader's nlohmann lexer or RapidJSON: it
// validates the whole text (grammar, UTF-8, escapes) in SIMD passes at
// gigabytes a second, and its document tape gives every list's and record's
// length before it is built, so each is reserved once; numbers come out
// correctly rounded, as strtod gives them. It refuses integers past 64 bits,
// which the general reader then takes.
#include <simdjson.h>

#include "platform/core/JsonShape.h"

namespace platform {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The parser keeps its buffers for the next text, unless they grew for a
// large one.
constexpr size_t kKeptCapacity = 8u << 20;
thread_local std::unique_ptr<simdjson::dom::parser> keptParser;

class ParserOnLoan {
 public:
  ParserOnLoan() {
    if (!keptParser) keptParser = std::make_unique<simdjson::dom::parser>();
  }
  ~ParserOnLoan() {
    if (keptParser->capacity() > kKeptCapacity) keptParser.reset();
  }
  ParserOnLoan(const ParserOnLoan&) = delete;
  ParserOnLoan& operator=(const ParserOnLoan&) = delete;
  simdjson::dom::parser& parser() { return *keptParser; }
};

Value build(element e, size_t depth) {
  JsonShape::checkDepth(depth);
  switch (e.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array array = e.get_array().value_unsafe();
      Value::List list;
      list.reserve(array.size());
      for (element child : array) list.push_back(build(child, depth + 1));
      return Value(std::move(list));
    }
    case element_type::OBJECT: {
      const simdjson::dom::object object = e.get_object().value_unsafe();
      Record record;
      record.reserve(object.size());
      for (const auto field : object) {
        JsonShape::checkDepth(depth + 1);
        record.appendNew(std::string(field.key), build(field.value, depth + 1));
      }
      return JsonShape::record(std::move(record));
    }
    case element_type::STRING: return Value(e.get_string().value_unsafe());
    case element_type::INT64: return Value(static_cast<double>(e.get_int64().value_unsafe()));
    case element_type::UINT64: return Value(static_cast<double>(e.get_uint64().value_unsafe()));
    case element_type::DOUBLE: return Value(e.get_double().value_unsafe());
    case element_type::BOOL: return Value(e.get_bool().value_unsafe());
    case element_type::NULL_VALUE: return Value::null();
  }
  return Value::null();
}

}  // namespace

std::optional<Value> JsonFastReader::read(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // An empty text may have no bytes at all to copy from.
  if (text.empty()) return std::nullopt;
  ParserOnLoan loan;
  element root;
  // The parser copies the text into its own padded buffer: the reads past
  // the end that its SIMD passes make stay inside memory it owns.
  if (loan.parser().parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return std::nullopt;
  return build(root, 0);
}

}  // namespace platform
