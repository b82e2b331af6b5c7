#include "platform/core/JsonGeneralReader.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/JsonShape.h"

namespace platform {

namespace {

// Builds values straight from the parser's events, without a document tree
// in between.
class ValueBuilder {
 public:
  using Json = nlohmann::json;

  Value take() { return std::move(root_); }

  bool null() { return add(Value::null()); }
  bool boolean(bool b) { return add(Value(b)); }
  bool number_integer(Json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
  bool number_unsigned(Json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
  bool number_float(Json::number_float_t n, const Json::string_t&) { return add(Value(n)); }
  bool string(Json::string_t& s) { return add(Value(std::move(s))); }
  bool binary(Json::binary_t&) { return add(Value::null()); }
  bool start_object(size_t) { return open(true); }
  bool key(Json::string_t& k) {
    JsonShape::checkDepth(frames_.size());
    frames_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    Record record = std::move(frames_.back().record);
    frames_.pop_back();
    return add(JsonShape::record(std::move(record)), false);
  }
  bool start_array(size_t) { return open(false); }
  bool end_array() {
    Value::List list = std::move(frames_.back().list);
    frames_.pop_back();
    return add(Value(std::move(list)), false);
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw Error(std::string("malformed JSON: ") + e.what());
  }

 private:
  struct Frame {
    bool isRecord;
    Value::List list;
    Record record;
    std::string key;
  };

  bool open(bool isRecord) {
    JsonShape::checkDepth(frames_.size());
    frames_.push_back(Frame{isRecord, {}, {}, {}});
    return true;
  }
  // `check` is false for a list or record that has just closed: its depth
  // was checked as it opened.
  bool add(Value v, bool check = true) {
    if (check) JsonShape::checkDepth(frames_.size());
    if (frames_.empty()) {
      root_ = std::move(v);
    } else if (Frame& top = frames_.back(); top.isRecord) {
      top.record.appendNew(std::move(top.key), std::move(v));
    } else {
      top.list.push_back(std::move(v));
    }
    return true;
  }

  Value root_;
  std::vector<Frame> frames_;
};

}  // namespace

Value JsonGeneralReader::read(std::string_view text) {
  // The lexer takes a NUL byte for the end of the text and would read
  // "[1]\0junk" as [1]; JSON allows no NUL byte outside an escape.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos)
    throw Error("malformed JSON: a NUL byte at offset " + std::to_string(nul));
  ValueBuilder builder;
  try {
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const nlohmann::json::exception& e) {
    throw Error(std::string("malformed JSON: ") + e.what());
  }
  return builder.take();
}

}  // namespace platform
