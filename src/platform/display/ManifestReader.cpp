/*
 * Parses the JSON text of one manifest into symbols and gathers what is wrong with it as lines of
 * text, going on after a bad field so that one pass reports many problems. read tries simdjson
 * first and turns to nlohmann's parser when that one refuses the text. Both results go through the
 * same templates, from readDocument to readSymbol, readChildren and readFormat, with FastNode
 * giving simdjson's elements the calls of a nlohmann value. Inline children recurse into
 * readSymbol and share the Problems of their top-level symbol. A FastNode points into the parser's
 * buffers, so a document must be fully read before its thread parses another.
 */
#include "platform/display/ManifestReader.h"

#include <simdjson.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <iterator>
#include <set>
#include <string_view>

#include "platform/display/HtmlText.h"

namespace platform {

namespace {

using json = nlohmann::json;
namespace sj = simdjson::dom;

// A fast parser's element seen through the calls the reader makes of a
// general JSON value, with the general value's meaning: a repeated name in
// an object holds its last value, and the fields of an object go in name
// order. The reader asks an object for one field after another and a list
// for one element after another, so a node indexes its fields (sorted by
// name, the last of each name) or its elements on the first such call.
class FastNode {
 public:
  // A default node stands for an absent value: the kind tests answer false, and it has no fields
  // or elements.
  FastNode() = default;
  explicit FastNode(sj::element e) : e_(e), present_(true) {}

  bool is_object() const { return is(sj::element_type::OBJECT); }
  bool is_array() const { return is(sj::element_type::ARRAY); }
  bool is_string() const { return is(sj::element_type::STRING); }
  bool is_boolean() const { return is(sj::element_type::BOOL); }
  bool is_number_integer() const { return is(sj::element_type::INT64) || is(sj::element_type::UINT64); }
  bool is_number_unsigned() const {
    // nlohmann treats a whole number without a sign as unsigned, while simdjson gives INT64 for
    // what fits there and UINT64 only above it. Counting an INT64 of 0 or more as unsigned makes
    // the two agree: 5 is unsigned in both, -5 in neither.
    return is(sj::element_type::UINT64) || (is(sj::element_type::INT64) && e_.get_int64().value_unsafe() >= 0);
  }
  bool is_number() const { return is_number_integer() || is(sj::element_type::DOUBLE); }

  // Of a list.
  size_t size() const { return is_array() ? elements().size() : 0; }
  // Past the end this gives an absent node. The node is returned by value with empty indexes, so a
  // caller that reads several fields should keep it, as readChildren does with its reference c,
  // and not ask for it again.
  FastNode operator[](size_t i) const {
    const auto& all = elements();
    return i < all.size() ? FastNode(all[i]) : FastNode();
  }

  // Of a record: the last field of the name (absent when there is none).
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  FastNode operator[](std::string_view key) const {
    const Field* f = find(key);
    return f ? FastNode(f->second) : FastNode();
  }
  // The result owns its keys and nodes. Callers loop over doc["symbols"].items(), where the node
  // before the dot is a temporary that may be gone once the loop runs; a reference into its index
  // would dangle.
  std::vector<std::pair<std::string, FastNode>> items() const {
    std::vector<std::pair<std::string, FastNode>> out;
    if (!is_object()) return out;
    const auto& all = fields();
    out.reserve(all.size());
    for (const auto& [key, value] : all) out.emplace_back(std::string(key), FastNode(value));
    return out;
  }

  // Called only for a value of the kind asked for (numbers convert).
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      // The text is copied out of the parser's buffer, so it outlives the next parse. The
      // value_unsafe calls check nothing, hence the kind test before each get.
      return std::string(e_.get_string().value_unsafe());
    } else if constexpr (std::is_same_v<T, bool>) {
      return e_.get_bool().value_unsafe();
    } else {
      // A number is stored in one of three forms and must be read in its own before the cast: 3 is
      // an INT64 even when a double is wanted.
      switch (e_.type()) {
        case sj::element_type::INT64: return static_cast<T>(e_.get_int64().value_unsafe());
        case sj::element_type::UINT64: return static_cast<T>(e_.get_uint64().value_unsafe());
        default: return static_cast<T>(e_.get_double().value_unsafe());
      }
    }
  }
  bool operator==(const char* text) const { return is_string() && e_.get_string().value_unsafe() == text; }

  sj::element element() const { return e_; }

 private:
  using Field = std::pair<std::string_view, sj::element>;

  // The present_ test has to come first, since a default element has no document behind it to ask
  // for a type.
  bool is(sj::element_type t) const { return present_ && e_.type() == t; }

  // The fields by name, the last of each name; none unless an object.
  const std::vector<Field>& fields() const {
    // Built once and kept, also when the result is empty. The cache is filled from const calls
    // without a lock, so one node must not be used from several threads at once.
    if (fieldsIndexed_) return fields_;
    fieldsIndexed_ = true;
    sj::object o;
    if (!present_ || e_.get(o) != simdjson::SUCCESS) return fields_;
    fields_.reserve(o.size());
    for (auto field : o) fields_.emplace_back(field.key, field.value);
    auto byName = [](const Field& a, const Field& b) { return a.first < b.first; };
    // Both branches must be stable, because the step below relies on equal names keeping their
    // order in the text.
    if (fields_.size() > 16) {
      std::stable_sort(fields_.begin(), fields_.end(), byName);
    } else {
      // Most objects hold a handful of fields: sorted in place, stably.
      for (size_t i = 1; i < fields_.size(); ++i)
        for (size_t j = i; j > 0 && byName(fields_[j], fields_[j - 1]); --j) std::swap(fields_[j], fields_[j - 1]);
    }
    // Of a run of one name, the last stands last after a stable sort.
    size_t kept = 0;
    // For x:1, y:2, x:3 the sort gives x:1, x:3, y:2; x:1 is skipped as the next name is equal,
    // leaving x:3 and y:2. kept never passes i, so no field is overwritten before it is looked at.
    for (size_t i = 0; i < fields_.size(); ++i)
      if (i + 1 == fields_.size() || fields_[i + 1].first != fields_[i].first) fields_[kept++] = fields_[i];
    fields_.resize(kept);
    return fields_;
  }
  // The elements in order; none unless a list.
  const std::vector<sj::element>& elements() const {
    if (elementsIndexed_) return elements_;
    elementsIndexed_ = true;
    sj::array a;
    if (!present_ || e_.get(a) != simdjson::SUCCESS) return elements_;
    for (auto element : a) elements_.push_back(element);
    return elements_;
  }
  // The pointer goes into fields_ and holds only as long as this node; operator[] copies the
  // element out at once.
  const Field* find(std::string_view key) const {
    if (!is_object()) return nullptr;
    // Objects hold a few short names: a scan that compares lengths first
    // beats a search that compares texts.
    for (const Field& f : fields())
      if (f.first == key) return &f;
    return nullptr;
  }

  // A light handle into the parser's document, which it does not own.
  sj::element e_;
  bool present_ = false;
  mutable bool fieldsIndexed_ = false;
  mutable bool elementsIndexed_ = false;
  mutable std::vector<Field> fields_;
  mutable std::vector<sj::element> elements_;
};

// Editor parameters, as the general parser's value writes them.
Value toValue(const json& j) { return Value::fromJson(j.dump()); }
// Written out as text and parsed again, so that parameters from either parser reach
// Value::fromJson through the same nlohmann dump.
Value toValue(const FastNode& n) { return toValue(json::parse(simdjson::minify(n.element()))); }


constexpr std::string_view kKinds[] = {"movieclip", "sprite", "button", "text", "shape", "bitmap"};

// A field that readSymbol handles must also be listed here, or a manifest using it is told that
// the field is unknown.
constexpr std::string_view kSymbolFields[] = {
    "kind", "bounds", "frameBounds", "frames", "labels", "look", "children", "text",
    "html", "input", "selectable", "multiline", "wordWrap", "format"};
// Used in two ways: as the full list for a child that names a symbol, and as the extra fields
// allowed beside the symbol's own in an inline child.
constexpr std::string_view kChildFields[] = {"name", "symbol", "x", "y", "width", "height",
                                             "alpha", "visible", "span", "params"};

template <size_t N>
bool isOneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Collects the problems of one load; each names the file, the symbol and the field.
class Problems {
 public:
  explicit Problems(std::string file) : file_(std::move(file)) {}
  // An empty symbol or field leaves its part out. With all three given, a line reads: library:
  // a.json: symbol "Door": field "frames": must be a whole number >= 1.
  void add(const std::string& symbol, const std::string& field, const std::string& what) {
    std::string line = "library: " + file_;
    if (!symbol.empty()) line += ": symbol \"" + symbol + "\"";
    if (!field.empty()) line += ": field \"" + field + "\"";
    line += ": " + what;
    lines_.push_back(std::move(line));
  }
  void addRaw(std::string line) { lines_.push_back(std::move(line)); }
  bool empty() const { return lines_.empty(); }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  // Lines are only ever appended, so a count taken earlier marks where later problems begin;
  // readDocument relies on this to share them out.
  std::vector<std::string> lines_;
};

// A picture is a plain file name of the library's art folder, so that a
// manifest can never reach outside it.
bool isPictureName(const std::string& name) {
  // The length test comes first because size() - 4 would wrap for a shorter name. The part before
  // the ending may hold no dot or slash, so "../a.png" and "a.b.png" are refused, and so is
  // "a.PNG", as case counts.
  if (name.size() <= 4 || name.size() > 100 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
  return std::all_of(name.begin(), name.end() - 4, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

template <class J>
bool readNumber(const J& j, double& out) {
  // On failure out keeps its value, so a caller reading straight into a field leaves the default
  // in place.
  if (!j.is_number()) return false;
  out = j.template get<double>();
  return true;
}

template <class J>
bool readColor(const J& j, uint32_t& out) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // An unsigned number too large for int64_t turns negative in the conversion and fails the
    // range test with the rest. A number with a fraction part, such as 255.0, is no integer and is
    // refused at the end.
    auto v = j.template get<int64_t>();
    if (v < 0 || v > 0xFFFFFF) return false;
    out = static_cast<uint32_t>(v);
    return true;
  }
  if (j.is_string()) {
    auto c = HtmlText::parseColor(j.template get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  return false;
}

template <class J>
bool readRect(const J& j, Rect& out) {
  if (!j.is_array() || j.size() != 4) return false;
  // Collected here first, so that out changes only when all four numbers are good. x and y may be
  // negative, the sizes may not.
  double v[4];
  for (size_t i = 0; i < 4; ++i)
    if (!readNumber(j[i], v[i])) return false;
  if (v[2] < 0 || v[3] < 0) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

template <class J>
bool readSpan(const J& j, int& first, int& last) {
  // [2, 5] and [4, 4] pass; [0, 3] and [5, 2] do not. The upper limit is left to the callers,
  // which know the symbol's frame count.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  first = j[0].template get<int>();
  last = j[1].template get<int>();
  return first >= 1 && last >= first;
}


template <class J, class T>
void readFlag(const J& obj, const char* key, T& out, Problems& p, const std::string& sym, const std::string& prefix) {
  // The contains test is needed before obj[key]: on a const nlohmann object, asking for a missing
  // name is undefined behaviour. The other readers keep to the same order.
  if (!obj.contains(key)) return;
  if (!obj[key].is_boolean()) {
    p.add(sym, prefix + key, "must be true or false");
    return;
  }
  out = obj[key].template get<bool>();
}

// Reads the symbol fields of `obj` into `s`; `prefix` names the place of an
// inline child ("children[2].") in messages.
template <class J>
void readSymbol(const J& obj, Symbol& s, Problems& p, const std::string& prefix, bool inlineChild,
                std::vector<std::shared_ptr<Symbol>>& inlineSymbols);

template <class J>
void readChildren(const J& arr, Symbol& s, Problems& p, const std::string& prefix,
                  std::vector<std::shared_ptr<Symbol>>& inlineSymbols) {
  // Relies on the name, file, kind and frame count of s being set already, as names, spans and
  // messages of the children are built from them.
  if (!arr.is_array()) {
    p.add(s.name, prefix + "children", "must be a list");
    return;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < arr.size(); ++i) {
    const J& c = arr[i];
    std::string where = prefix + "children[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      p.add(s.name, where, "must be an object");
      // Nothing is added for such an entry, whereas an object with faulty fields is still added
      // after its problems are noted.
      continue;
    }
    ChildDef def;
    if (c.contains("name")) {
      if (!c["name"].is_string()) {
        p.add(s.name, where + ".name", "must be a text");
      } else {
        def.name = c["name"].template get<std::string>();
        // Unnamed children may repeat freely; only a name that is not empty has to be unique
        // within its parent.
        if (!def.name.empty() && !names.insert(def.name).second)
          p.add(s.name, where + ".name", "duplicate child name \"" + def.name + "\"");
      }
    }
    double n;
    for (const char* key : {"x", "y", "alpha"}) {
      if (!c.contains(key)) continue;
      if (!readNumber(c[key], n)) {
        p.add(s.name, where + "." + key, "must be a number");
        continue;
      }
      (std::string_view(key) == "x" ? def.x : std::string_view(key) == "y" ? def.y : def.alpha) = n;
    }
    readFlag(c, "visible", def.visible, p, s.name, where + ".");
    if (c.contains("span")) {
      if (!readSpan(c["span"], def.firstFrame, def.lastFrame)) {
        p.add(s.name, where + ".span", "must be [first, last] with 1 <= first <= last");
      } else if (def.lastFrame > s.frames) {
        // With 10 frames, [8, 12] gives "frame 12 is past the last frame 10".
        p.add(s.name, where + ".span",
              "frame " + std::to_string(def.lastFrame) + " is past the last frame " + std::to_string(s.frames));
      } else if (s.kind != "movieclip" && (def.firstFrame != 1 || def.lastFrame != s.frames)) {
        // Outside a movie clip the only span let through is the whole one, which is [1, 1] for a
        // symbol of one frame.
        p.add(s.name, where + ".span", "only a movie clip places children on frame spans");
      }
    }
    if (c.contains("params")) {
      if (!c["params"].is_object()) {
        p.add(s.name, where + ".params", "must be an object");
      } else {
        def.params = toValue(c["params"]).asRecord();
      }
    }
    bool hasSymbol = c.contains("symbol");
    bool hasKind = c.contains("kind");
    // Equal means both or neither: a child either refers to a symbol or describes its own, and
    // with both it would be unclear which one counts.
    if (hasSymbol == hasKind) {
      p.add(s.name, where, "needs either \"symbol\" or \"kind\"");
    } else if (hasSymbol) {
      if (!c["symbol"].is_string() || c["symbol"].template get<std::string>().empty()) {
        p.add(s.name, where + ".symbol", "must be a symbol name");
      } else {
        // Only the name is kept and def.symbol stays unset here. The link has to be made before
        // LibraryCopy::pack, which throws on an unlinked child.
        def.symbolName = c["symbol"].template get<std::string>();
      }
      // For a child that names a symbol the size belongs to the child itself; for an inline one
      // readSymbol turns the same two fields into the bounds of the new symbol.
      for (const char* key : {"width", "height"}) {
        if (!c.contains(key)) continue;
        if (!readNumber(c[key], n) || n < 0) {
          p.add(s.name, where + "." + key, "must be a number >= 0");
          continue;
        }
        (std::string_view(key) == "width" ? def.width : def.height) = n;
      }
      for (const auto& [k, v] : c.items())
        if (!isOneOf(k, kChildFields)) p.add(s.name, where + "." + k, "unknown field");
    } else {
      auto inl = std::make_shared<Symbol>();
      // The third child of "Door", if unnamed, becomes "Door.#2", and a child "knob" inside it
      // "Door.#2.knob". The name must be set before readSymbol runs, since deeper names and
      // messages start from it.
      inl->name = s.name + "." + (def.name.empty() ? "#" + std::to_string(i) : def.name);
      inl->file = s.file;
      // The same object is passed on, because an inline child keeps its placement and its symbol's
      // fields side by side.
      readSymbol(c, *inl, p, where + ".", true, inlineSymbols);
      def.symbol = inl;
      // Added after the recursion, so symbols nested in this one stand before it in the list.
      inlineSymbols.push_back(inl);
    }
    s.children.push_back(std::move(def));
  }
}

template <class J>
void readFormat(const J& f, TextFormat& out, Problems& p, const std::string& sym, const std::string& prefix) {
  if (!f.is_object()) {
    p.add(sym, prefix + "format", "must be an object");
    return;
  }
  // Going through the fields present, not the fields known, finds unknown names in the same pass;
  // what is not given keeps the default of TextFormat.
  for (const auto& [k, v] : f.items()) {
    std::string field = prefix + "format." + k;
    if (k == "font") {
      if (v.is_string()) out.font = v.template get<std::string>(); else p.add(sym, field, "must be a text");
    } else if (k == "size") {
      if (!readNumber(v, out.size) || out.size <= 0) p.add(sym, field, "must be a number > 0");
    } else if (k == "color") {
      if (!readColor(v, out.color)) p.add(sym, field, "must be a colour (#RRGGBB or 0xRRGGBB)");
    } else if (k == "bold") {
      if (v.is_boolean()) out.bold = v.template get<bool>(); else p.add(sym, field, "must be true or false");
    } else if (k == "align") {
      if (v.is_string() && (v == "left" || v == "center" || v == "right")) {
        out.align = v.template get<std::string>();
      } else {
        p.add(sym, field, "must be \"left\", \"center\" or \"right\"");
      }
    } else {
      p.add(sym, field, "unknown field");
    }
  }
}

template <class J>
void readSymbol(const J& obj, Symbol& s, Problems& p, const std::string& prefix, bool inlineChild,
                std::vector<std::shared_ptr<Symbol>>& inlineSymbols) {
  // For an inline child the messages hold both the built name and the path, such as symbol
  // "Door.#2": field "children[2].kind".
  const std::string& sym = s.name;
  if (!obj.is_object()) {
    p.add(sym, "", "must be an object");
    return;
  }
  if (!obj.contains("kind") || !obj["kind"].is_string()) {
    p.add(sym, prefix + "kind", "missing");
  } else {
    // Kind is read first because the checks on frames here and on spans in readChildren depend on
    // it. An unknown kind is reported but kept, and reading goes on.
    s.kind = obj["kind"].template get<std::string>();
    if (!isOneOf(s.kind, kKinds)) p.add(sym, prefix + "kind", "unknown kind \"" + s.kind + "\"");
  }
  for (const auto& [k, v] : obj.items()) {
    if (isOneOf(k, kSymbolFields)) continue;
    // Placement fields such as x and span have been checked by readChildren already, so they are
    // passed over here; in a top-level symbol they are unknown.
    if (inlineChild && isOneOf(k, kChildFields) && k != "symbol") continue;
    p.add(sym, prefix + k, "unknown field");
  }
  // Has to come before frame bounds, labels and children, which are all measured against s.frames.
  if (obj.contains("frames")) {
    if (!obj["frames"].is_number_integer() || obj["frames"].template get<int>() < 1) {
      p.add(sym, prefix + "frames", "must be a whole number >= 1");
    } else {
      s.frames = obj["frames"].template get<int>();
      if (s.kind != "movieclip" && s.frames != 1) p.add(sym, prefix + "frames", "only a movie clip has several frames");
    }
  }
  // A width of 40 with no height gives the bounds 0, 0, 40, 0: one size is enough and the other
  // stays 0.
  if (inlineChild) {
    double w = 0, h = 0;
    bool sized = false;
    if (obj.contains("width")) sized = readNumber(obj["width"], w) || (p.add(sym, prefix + "width", "must be a number"), false);
    // The height is read first and the earlier result joined after it; the other way round, a good
    // width would cut the test short and leave the height unread.
    if (obj.contains("height")) sized = (readNumber(obj["height"], h) || (p.add(sym, prefix + "height", "must be a number"), false)) || sized;
    if (sized) s.bounds = Rect{0, 0, w, h};
  }
  if (obj.contains("bounds")) {
    Rect r;
    // Coming after the inline sizes, explicit bounds replace those made from width and height.
    if (readRect(obj["bounds"], r)) s.bounds = r; else p.add(sym, prefix + "bounds", "must be [x, y, width, height]");
  }
  if (obj.contains("frameBounds")) {
    // Binding to a reference suits both parsers: it refers to the nlohmann value in place, and it
    // keeps FastNode's temporary, with its index of elements, alive through the loop.
    const J& fb = obj["frameBounds"];
    if (!fb.is_array()) p.add(sym, prefix + "frameBounds", "must be a list");
    // The list test is repeated in the condition because size() of a nlohmann object counts its
    // fields, and the loop would then index an object by number.
    for (size_t i = 0; fb.is_array() && i < fb.size(); ++i) {
      std::string where = prefix + "frameBounds[" + std::to_string(i) + "]";
      FrameBounds b;
      if (!fb[i].is_object() || !fb[i].contains("frames") || !readSpan(fb[i]["frames"], b.first, b.last)) {
        p.add(sym, where + ".frames", "must be [first, last] with 1 <= first <= last");
        continue;
      }
      // Reported without a continue, so that the bounds of the same entry are checked as well.
      if (b.last > s.frames) p.add(sym, where + ".frames", "frame " + std::to_string(b.last) + " is past the last frame " + std::to_string(s.frames));
      if (!fb[i].contains("bounds") || !readRect(fb[i]["bounds"], b.bounds)) {
        p.add(sym, where + ".bounds", "must be [x, y, width, height]");
        continue;
      }
      s.frameBounds.push_back(b);
    }
  }
  if (obj.contains("labels")) {
    const J& labels = obj["labels"];
    if (!labels.is_object()) {
      p.add(sym, prefix + "labels", "must be an object of label: frame");
    } else {
      for (const auto& [name, f] : labels.items()) {
        if (!f.is_number_integer() || f.template get<int>() < 1) {
          p.add(sym, prefix + "labels." + name, "must be a frame number >= 1");
          continue;
        }
        int frame = f.template get<int>();
        if (frame > s.frames) {
          p.add(sym, prefix + "labels." + name,
                "frame " + std::to_string(frame) + " is past the last frame " + std::to_string(s.frames));
          continue;
        }
        s.labels.push_back({name, frame});
      }
      // Fields arrive in name order from both parsers, and a stable sort keeps that order within
      // one frame: open 5, idle 1, end 5 becomes idle 1, end 5, open 5. LibraryCopy also refuses
      // labels whose frames go down.
      std::stable_sort(s.labels.begin(), s.labels.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
  }
  if (obj.contains("look")) {
    const J& look = obj["look"];
    if (!look.is_object()) {
      p.add(sym, prefix + "look", "must be an object");
    } else {
      for (const auto& [k, v] : look.items()) {
        std::string field = prefix + "look." + k;
        uint32_t c;
        if (k == "color" || k == "border") {
          if (!readColor(v, c)) {
            p.add(sym, field, "must be a colour (#RRGGBB or 0xRRGGBB)");
            continue;
          }
          (k == "color" ? s.look.color : s.look.border) = c;
        } else if (k == "alpha") {
          if (!readNumber(v, s.look.alpha)) p.add(sym, field, "must be a number");
        } else if (k == "caption") {
          if (v.is_string()) s.look.caption = v.template get<std::string>(); else p.add(sym, field, "must be a text");
        } else if (k == "picture") {
          // The name is checked for its form only; whether such a picture exists is not looked at
          // here.
          if (v.is_string() && isPictureName(v.template get<std::string>()))
            s.look.picture = v.template get<std::string>();
          else
            p.add(sym, field, "must name a PNG file of the art folder (letters, digits, \"_\", \"-\", ending \".png\")");
        } else {
          p.add(sym, field, "unknown field");
        }
      }
    }
  }
  if (obj.contains("text")) {
    if (obj["text"].is_string()) s.text = obj["text"].template get<std::string>(); else p.add(sym, prefix + "text", "must be a text");
  }
  readFlag(obj, "html", s.html, p, sym, prefix);
  readFlag(obj, "input", s.input, p, sym, prefix);
  readFlag(obj, "selectable", s.selectable, p, sym, prefix);
  readFlag(obj, "multiline", s.multiline, p, sym, prefix);
  readFlag(obj, "wordWrap", s.wordWrap, p, sym, prefix);
  if (obj.contains("format")) readFormat(obj["format"], s.format, p, sym, prefix);
  // Kept last, because readChildren needs the final kind and frame count of s.
  if (obj.contains("children")) readChildren(obj["children"], s, p, prefix, inlineSymbols);
}


// The whole file, read from its parsed value; `keys` are the names of
// "symbols" as the text gives them, repeats included.
template <class J>
ManifestRead readDocument(const std::string& fileName, const J& doc, const std::vector<std::string>& keys) {
  ManifestRead out;
  Problems p(fileName);
  // Copies the lines from position from to the end; p keeps its own, so positions taken before
  // stay right.
  auto take = [&p](std::vector<std::string>& to, size_t from) {
    to.insert(to.end(), p.lines().begin() + static_cast<std::ptrdiff_t>(from), p.lines().end());
  };
  std::set<std::string> seen;
  // The parsed value has only the last of several equal names, so repeats can be seen only in
  // keys. A name given three times adds two problems.
  for (const auto& k : keys)
    if (!seen.insert(k).second) p.add(k, "", "duplicate symbol in the same file");
  if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
    p.add("", "symbols", "the manifest must be an object with a \"symbols\" object");
    take(out.leadProblems, 0);
    // Without a usable "symbols" object there is nothing to go through, so the result has lead
    // problems and no entries.
    return out;
  }
  for (const auto& [k, v] : doc.items())
    if (k != "symbols") p.add("", k, "unknown field");
  take(out.leadProblems, 0);
  // Symbols come in name order, not in the order of the text, whichever parser was used.
  for (const auto& [name, def] : doc["symbols"].items()) {
    auto s = std::make_shared<Symbol>();
    s->name = name;
    s->file = fileName;
    const size_t before = p.lines().size();
    readSymbol(def, *s, p, "", false, out.inlineSymbols);
    ManifestRead::Entry entry{std::move(s), {}};
    take(entry.problems, before);
    out.entries.push_back(std::move(entry));
  }
  return out;
}

// The fast parser keeps its buffers from file to file, one per thread.
thread_local std::unique_ptr<sj::parser> keptParser;

}  // namespace

ManifestRead ManifestReader::read(const std::string& fileName, const std::string& text) {
  // Made on a thread's first read and then reused, which saves allocating its buffers for every
  // file.
  if (!keptParser) keptParser = std::make_unique<sj::parser>();
  sj::element root;
  // root points into the kept parser and is good until that parser's next parse; the result
  // returned below holds its own strings. A text refused here is tried again by the general
  // parser, so the wording of a syntax error comes from that one.
  if (keptParser->parse(text).get(root) != simdjson::SUCCESS) return readWithGeneralParser(fileName, text);
  std::vector<std::string> keys;
  // simdjson keeps repeated fields when an object is walked, so the names can be gathered straight
  // from the document. If "symbols" itself is repeated, the names of each such object are
  // gathered, as in the other path.
  if (sj::object top; root.get(top) == simdjson::SUCCESS)
    for (auto field : top)
      if (sj::object symbols; field.key == "symbols" && field.value.get(symbols) == simdjson::SUCCESS)
        for (auto symbol : symbols) keys.emplace_back(symbol.key);
  return readDocument(fileName, FastNode(root), keys);
}

ManifestRead ManifestReader::readWithGeneralParser(const std::string& fileName, const std::string& text) {
  // Repeated names inside one file are lost by an ordinary parse, so the
  // keys of "symbols" are watched while parsing.
  std::vector<std::string> keys;
  std::string topKey;
  json doc;
  try {
    doc = json::parse(text, [&](int depth, json::parse_event_t ev, json& parsed) {
      if (ev == json::parse_event_t::key) {
        // Top-level names come at depth 1 and symbol names at depth 2. In {"symbols": {"Door":
        // {"kind": "shape"}}} only "Door" is noted; "kind" is at depth 3 and passed over.
        if (depth == 1) topKey = parsed.get<std::string>();
        if (depth == 2 && topKey == "symbols") keys.push_back(parsed.get<std::string>());
      }
      // True keeps the value in the result; the callback only watches and filters nothing.
      return true;
    });
  } catch (const json::exception& e) {
    // Also a number too large for a double (out_of_range), not only a
    // parse_error: any fault of the text is one of the file's problems.
    Problems p(fileName);
    // Symbol and field are both empty, as a text that does not parse has no place in the library
    // to name.
    p.add("", "", std::string("syntax error: ") + e.what());
    ManifestRead out;
    out.leadProblems = p.lines();
    return out;
  }
  return readDocument(fileName, doc, keys);
}

}  // namespace platform
