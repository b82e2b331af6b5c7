/*
 * Turns the bytes of an animation file into a read-only tree of nodes, or throws at the first
 * thing that does not fit. Control goes from the outside in: size, a raw scan of the nesting, the
 * JSON read, the top-level keys, then readNode, which builds one node and calls itself for its
 * children. The small readers take each value with its path, so that a refusal names the place,
 * such as root.children[0].x.
 */
#include "models/AnimationData.h"

#include <cmath>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/Value.h"

namespace qwd {

namespace {

using platform::Error;
using platform::Value;

[[noreturn]] void fault(const std::string& where, const std::string& what) {
  throw Error("animation file refused: " + where + ": " + what);
}

int wholeNumber(const Value& v, const std::string& where, int lo, int hi) {
  if (!v.isNumber()) fault(where, "not a number");
  double d = v.asNumber();
  // The range test is a negation so that NaN, which fails both comparisons, is refused too. The
  // floor test refuses fractions such as 2.5.
  if (!(d >= lo && d <= hi) || std::floor(d) != d) fault(where, "out of range");
  return static_cast<int>(d);
}

double number(const Value& v, const std::string& where) {
  if (!v.isNumber() || !std::isfinite(v.asNumber())) fault(where, "not a finite number");
  return v.asNumber();
}

const std::string& text(const Value& v, const std::string& where, size_t maxLen = 256) {
  if (!v.isText()) fault(where, "not a text");
  if (v.asText().size() > maxLen) fault(where, "text too long");
  return v.asText();
}

uint32_t colour(const std::string& t, const std::string& where) {
  if (t.size() != 7 || t[0] != '#') fault(where, "not a #RRGGBB colour");
  uint32_t c = 0;
  for (size_t i = 1; i < 7; ++i) {
    char ch = t[i];
    int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (d < 0) fault(where, "not a #RRGGBB colour");
    // Each digit moves the earlier ones up four bits, so red ends highest: "#FF8000" gives
    // 0xFF8000, or 16744448.
    c = c * 16 + static_cast<uint32_t>(d);
  }
  return c;
}

bool isKind(std::string_view k) { return k == "movie" || k == "sprite" || k == "shape" || k == "text"; }

// `count` is one counter for the whole tree, passed by reference through the recursion, while
// `depth` grows only along a branch and is 0 at the root.
std::shared_ptr<const AnimationData::Node> readNode(const Value& v, const std::string& path, int depth, int& count) {
  if (depth > AnimationData::kMaxDepth) fault(path, "nested too deep");
  if (++count > AnimationData::kMaxNodes) fault(path, "too many nodes");
  if (!v.isRecord()) fault(path, "not a record");
  auto n = std::make_shared<AnimationData::Node>();
  n->kind = text(v["kind"], path + ".kind");
  if (!isKind(n->kind)) fault(path + ".kind", "unknown kind");
  for (const auto& [key, field] : v.asRecord()) {
    std::string where = path + "." + key;
    if (key == "name") n->name = text(field, where);
    else if (key == "kind") continue;
    else if (key == "frames") n->frames = wholeNumber(field, where, 1, AnimationData::kMaxFrames);
    else if (key == "from") n->from = wholeNumber(field, where, 1, AnimationData::kMaxFrames);
    else if (key == "to") n->to = wholeNumber(field, where, 1, AnimationData::kMaxFrames);
    else if (key == "x") n->x = number(field, where);
    else if (key == "y") n->y = number(field, where);
    else if (key == "width") n->width = number(field, where);
    else if (key == "height") n->height = number(field, where);
    else if (key == "labels" || key == "look" || key == "children") continue;
    else fault(where, "unknown key");
  }
  // This and the label check wait for the loop to end, since a record may give its keys in any
  // order and both need the final frame count.
  if (n->kind != "movie" && n->frames != 1) fault(path + ".frames", "only movies have frames");
  if (const Value& labels = v["labels"]; !labels.isAbsent()) {
    if (!labels.isRecord()) fault(path + ".labels", "not a record");
    for (const auto& [label, frame] : labels.asRecord()) {
      if (label.empty() || label.size() > 256) fault(path + ".labels", "bad label");
      n->labels[label] = wholeNumber(frame, path + ".labels." + label, 1, n->frames);
    }
  }
  if (const Value& look = v["look"]; !look.isAbsent()) {
    if (!look.isRecord()) fault(path + ".look", "not a record");
    for (const auto& [key, field] : look.asRecord()) {
      if (key == "color") n->color = colour(text(field, path + ".look.color"), path + ".look.color");
      else if (key == "caption") n->caption = text(field, path + ".look.caption", 4096);
      else fault(path + ".look." + key, "unknown key");
    }
  }
  if (const Value& children = v["children"]; !children.isAbsent()) {
    if (!children.isList()) fault(path + ".children", "not a list");
    for (size_t i = 0; i < children.size(); ++i) {
      auto c = readNode(children[i], path + ".children[" + std::to_string(i) + "]", depth + 1, count);
      // A `to` of 0 can only be the default, as the file must give at least 1. In a parent of 10
      // frames, a child with `from` 4 and no `to` spans 4..10.
      int to = c->to == 0 ? n->frames : c->to;
      if (c->from > n->frames || to > n->frames || c->from > to) fault(path + ".children[" + std::to_string(i) + "]", "frame span outside its parent");
      n->children.push_back(std::move(c));
    }
  }
  return n;
}

}  // namespace

// Names need not be unique: the first match in list order wins, and only direct children are
// searched.
std::shared_ptr<const AnimationData::Node> AnimationData::Node::child(const std::string& childName) const {
  for (const auto& c : children)
    if (c->name == childName) return c;
  return nullptr;
}

AnimationData AnimationData::parse(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > kMaxBytes) fault("file", "too large");
  // Bound the nesting before the JSON reader recurses into it.
  int depth = 0;
  // Brackets inside a JSON text are not nesting, so the scan follows quotes, and `escaped` keeps
  // \" from ending a text early.
  bool inText = false, escaped = false;
  for (uint8_t c : bytes) {
    if (inText) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      // A node level takes two brackets, the children list and the record in it. A node at depth
      // 32 with a look reaches 2 + 2 * 32 + 1 = 67, within the limit of 72.
      if (++depth > 2 * kMaxDepth + 8) fault("file", "nested too deep");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  Value doc;
  try {
    doc = Value::fromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const Error& e) {
    fault("file", std::string("not JSON: ") + e.what());
  }
  if (!doc.isRecord()) fault("file", "not a record");
  for (const auto& [key, v] : doc.asRecord())
    if (key != "format" && key != "version" && key != "root") fault(key, "unknown key");
  if (!doc["format"].isText() || doc["format"].asText() != kFormat) fault("format", "not an animation file");
  if (!doc["version"].isNumber() || doc["version"].asNumber() != kVersion) fault("version", "unsupported version");
  int count = 0;
  AnimationData a;
  a.root_ = readNode(doc["root"], "root", 0, count);
  a.main_ = a.root_->child("main");
  if (!a.main_) fault("root", "no child \"main\"");
  if (a.main_->kind != "movie") fault("root.main", "not a movie");
  return a;
}

}  // namespace qwd
