#include "platform/display/Library.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/HtmlText.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

namespace {

using json = nlohmann::json;

const std::set<std::string, std::less<>> kKinds = {"movieclip", "sprite", "button", "text", "shape", "bitmap"};

const std::set<std::string, std::less<>> kSymbolFields = {
    "kind", "bounds", "frameBounds", "frames", "labels", "look", "children", "text",
    "html", "input", "selectable", "multiline", "wordWrap", "format"};
const std::set<std::string, std::less<>> kChildFields = {"name", "symbol", "x", "y", "width", "height",
                                                         "alpha", "visible", "span", "params"};

// Collects the problems of one load; each names the file, the symbol and the field.
class Problems {
 public:
  explicit Problems(std::string file) : file_(std::move(file)) {}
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
  std::vector<std::string> lines_;
};

bool readNumber(const json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool readColor(const json& j, uint32_t& out) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < 0 || v > 0xFFFFFF) return false;
    out = static_cast<uint32_t>(v);
    return true;
  }
  if (j.is_string()) {
    auto c = HtmlText::parseColor(j.get<std::string>());
    if (!c) return false;
    out = *c;
    return true;
  }
  return false;
}

bool readRect(const json& j, Rect& out) {
  if (!j.is_array() || j.size() != 4) return false;
  double v[4];
  for (size_t i = 0; i < 4; ++i)
    if (!readNumber(j[i], v[i])) return false;
  if (v[2] < 0 || v[3] < 0) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool readSpan(const json& j, int& first, int& last) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
  first = j[0].get<int>();
  last = j[1].get<int>();
  return first >= 1 && last >= first;
}

Value toValue(const json& j) { return Value::fromJson(j.dump()); }

template <class T>
void readFlag(const json& obj, const char* key, T& out, Problems& p, const std::string& sym, const std::string& prefix) {
  if (!obj.contains(key)) return;
  if (!obj[key].is_boolean()) {
    p.add(sym, prefix + key, "must be true or false");
    return;
  }
  out = obj[key].get<bool>();
}

// Reads the symbol fields of `obj` into `s`; `prefix` names the place of an
// inline child ("children[2].") in messages.
void readSymbol(const json& obj, Symbol& s, Problems& p, const std::string& prefix, bool inlineChild,
                std::vector<std::shared_ptr<Symbol>>& inlineSymbols);

void readChildren(const json& arr, Symbol& s, Problems& p, const std::string& prefix,
                  std::vector<std::shared_ptr<Symbol>>& inlineSymbols) {
  if (!arr.is_array()) {
    p.add(s.name, prefix + "children", "must be a list");
    return;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < arr.size(); ++i) {
    const json& c = arr[i];
    std::string where = prefix + "children[" + std::to_string(i) + "]";
    if (!c.is_object()) {
      p.add(s.name, where, "must be an object");
      continue;
    }
    ChildDef def;
    if (c.contains("name")) {
      if (!c["name"].is_string()) {
        p.add(s.name, where + ".name", "must be a text");
      } else {
        def.name = c["name"].get<std::string>();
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
        p.add(s.name, where + ".span",
              "frame " + std::to_string(def.lastFrame) + " is past the last frame " + std::to_string(s.frames));
      } else if (s.kind != "movieclip" && (def.firstFrame != 1 || def.lastFrame != s.frames)) {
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
    if (hasSymbol == hasKind) {
      p.add(s.name, where, "needs either \"symbol\" or \"kind\"");
    } else if (hasSymbol) {
      if (!c["symbol"].is_string() || c["symbol"].get<std::string>().empty()) {
        p.add(s.name, where + ".symbol", "must be a symbol name");
      } else {
        def.symbolName = c["symbol"].get<std::string>();
      }
      for (const char* key : {"width", "height"}) {
        if (!c.contains(key)) continue;
        if (!readNumber(c[key], n) || n < 0) {
          p.add(s.name, where + "." + key, "must be a number >= 0");
          continue;
        }
        (std::string_view(key) == "width" ? def.width : def.height) = n;
      }
      for (const auto& [k, v] : c.items())
        if (!kChildFields.count(k)) p.add(s.name, where + "." + k, "unknown field");
    } else {
      auto inl = std::make_shared<Symbol>();
      inl->name = s.name + "." + (def.name.empty() ? "#" + std::to_string(i) : def.name);
      inl->file = s.file;
      readSymbol(c, *inl, p, where + ".", true, inlineSymbols);
      def.symbol = inl;
      inlineSymbols.push_back(inl);
    }
    s.children.push_back(std::move(def));
  }
}

void readFormat(const json& f, TextFormat& out, Problems& p, const std::string& sym, const std::string& prefix) {
  if (!f.is_object()) {
    p.add(sym, prefix + "format", "must be an object");
    return;
  }
  for (const auto& [k, v] : f.items()) {
    std::string field = prefix + "format." + k;
    if (k == "font") {
      if (v.is_string()) out.font = v.get<std::string>(); else p.add(sym, field, "must be a text");
    } else if (k == "size") {
      if (!readNumber(v, out.size) || out.size <= 0) p.add(sym, field, "must be a number > 0");
    } else if (k == "color") {
      if (!readColor(v, out.color)) p.add(sym, field, "must be a colour (#RRGGBB or 0xRRGGBB)");
    } else if (k == "bold") {
      if (v.is_boolean()) out.bold = v.get<bool>(); else p.add(sym, field, "must be true or false");
    } else if (k == "align") {
      if (v.is_string() && (v == "left" || v == "center" || v == "right")) {
        out.align = v.get<std::string>();
      } else {
        p.add(sym, field, "must be \"left\", \"center\" or \"right\"");
      }
    } else {
      p.add(sym, field, "unknown field");
    }
  }
}

void readSymbol(const json& obj, Symbol& s, Problems& p, const std::string& prefix, bool inlineChild,
                std::vector<std::shared_ptr<Symbol>>& inlineSymbols) {
  const std::string& sym = s.name;
  if (!obj.is_object()) {
    p.add(sym, "", "must be an object");
    return;
  }
  if (!obj.contains("kind") || !obj["kind"].is_string()) {
    p.add(sym, prefix + "kind", "missing");
  } else {
    s.kind = obj["kind"].get<std::string>();
    if (!kKinds.count(s.kind)) p.add(sym, prefix + "kind", "unknown kind \"" + s.kind + "\"");
  }
  for (const auto& [k, v] : obj.items()) {
    if (kSymbolFields.count(k)) continue;
    if (inlineChild && kChildFields.count(k) && k != "symbol") continue;
    p.add(sym, prefix + k, "unknown field");
  }
  if (obj.contains("frames")) {
    if (!obj["frames"].is_number_integer() || obj["frames"].get<int>() < 1) {
      p.add(sym, prefix + "frames", "must be a whole number >= 1");
    } else {
      s.frames = obj["frames"].get<int>();
      if (s.kind != "movieclip" && s.frames != 1) p.add(sym, prefix + "frames", "only a movie clip has several frames");
    }
  }
  if (inlineChild) {
    double w = 0, h = 0;
    bool sized = false;
    if (obj.contains("width")) sized = readNumber(obj["width"], w) || (p.add(sym, prefix + "width", "must be a number"), false);
    if (obj.contains("height")) sized = (readNumber(obj["height"], h) || (p.add(sym, prefix + "height", "must be a number"), false)) || sized;
    if (sized) s.bounds = Rect{0, 0, w, h};
  }
  if (obj.contains("bounds")) {
    Rect r;
    if (readRect(obj["bounds"], r)) s.bounds = r; else p.add(sym, prefix + "bounds", "must be [x, y, width, height]");
  }
  if (obj.contains("frameBounds")) {
    const json& fb = obj["frameBounds"];
    if (!fb.is_array()) p.add(sym, prefix + "frameBounds", "must be a list");
    for (size_t i = 0; fb.is_array() && i < fb.size(); ++i) {
      std::string where = prefix + "frameBounds[" + std::to_string(i) + "]";
      FrameBounds b;
      if (!fb[i].is_object() || !fb[i].contains("frames") || !readSpan(fb[i]["frames"], b.first, b.last)) {
        p.add(sym, where + ".frames", "must be [first, last] with 1 <= first <= last");
        continue;
      }
      if (b.last > s.frames) p.add(sym, where + ".frames", "frame " + std::to_string(b.last) + " is past the last frame " + std::to_string(s.frames));
      if (!fb[i].contains("bounds") || !readRect(fb[i]["bounds"], b.bounds)) {
        p.add(sym, where + ".bounds", "must be [x, y, width, height]");
        continue;
      }
      s.frameBounds.push_back(b);
    }
  }
  if (obj.contains("labels")) {
    const json& labels = obj["labels"];
    if (!labels.is_object()) {
      p.add(sym, prefix + "labels", "must be an object of label: frame");
    } else {
      for (const auto& [name, f] : labels.items()) {
        if (!f.is_number_integer() || f.get<int>() < 1) {
          p.add(sym, prefix + "labels." + name, "must be a frame number >= 1");
          continue;
        }
        int frame = f.get<int>();
        if (frame > s.frames) {
          p.add(sym, prefix + "labels." + name,
                "frame " + std::to_string(frame) + " is past the last frame " + std::to_string(s.frames));
          continue;
        }
        s.labels.push_back({name, frame});
      }
      std::stable_sort(s.labels.begin(), s.labels.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
  }
  if (obj.contains("look")) {
    const json& look = obj["look"];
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
          if (v.is_string()) s.look.caption = v.get<std::string>(); else p.add(sym, field, "must be a text");
        } else {
          p.add(sym, field, "unknown field");
        }
      }
    }
  }
  if (obj.contains("text")) {
    if (obj["text"].is_string()) s.text = obj["text"].get<std::string>(); else p.add(sym, prefix + "text", "must be a text");
  }
  readFlag(obj, "html", s.html, p, sym, prefix);
  readFlag(obj, "input", s.input, p, sym, prefix);
  readFlag(obj, "selectable", s.selectable, p, sym, prefix);
  readFlag(obj, "multiline", s.multiline, p, sym, prefix);
  readFlag(obj, "wordWrap", s.wordWrap, p, sym, prefix);
  if (obj.contains("format")) readFormat(obj["format"], s.format, p, sym, prefix);
  if (obj.contains("children")) readChildren(obj["children"], s, p, prefix, inlineSymbols);
}

// A bitmap symbol stands for a picture: bitmap data of the symbol's size
// filled with its placeholder colour (transparent without one).
std::shared_ptr<DisplayObject> makeBitmap(const std::shared_ptr<const Symbol>& symbol) {
  Rect b = symbol->bounds.value_or(Rect{});
  int w = std::max(1, static_cast<int>(std::ceil(b.width)));
  int h = std::max(1, static_cast<int>(std::ceil(b.height)));
  uint32_t argb = 0;
  if (symbol->look.color) {
    auto a = static_cast<uint32_t>(std::clamp(symbol->look.alpha, 0.0, 1.0) * 255 + 0.5);
    argb = a << 24 | *symbol->look.color;
  }
  auto bitmap = std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, true, argb));
  bitmap->setPosition(b.x, b.y);
  return bitmap;
}

std::string readFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("library: cannot read " + file.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

Library& Library::instance() {
  static Library library;
  return library;
}

void Library::loadDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) throw Error("library: no manifest folder " + dir.string());
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  // All files are read first so that symbols may refer across files; the
  // load is all or nothing.
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : files) texts.emplace_back(f.filename().string(), readFileText(f));
  loadTexts(texts);
}

void Library::loadFile(const std::filesystem::path& file) { loadText(file.filename().string(), readFileText(file)); }

void Library::loadText(const std::string& fileName, std::string_view text) {
  loadTexts({{fileName, std::string(text)}});
}

namespace {

// One manifest as read on its own: its problems and symbols in the order a
// load reports and stages them. Reading touches nothing shared, so files are
// read side by side; what depends on other files (duplicates across files,
// references, cycles) is checked after, in file order.
struct ManifestRead {
  struct Entry {
    std::shared_ptr<Symbol> symbol;
    std::vector<std::string> problems;  // of this symbol's own fields
  };
  std::vector<std::string> leadProblems;  // syntax, duplicates in the file, the top level
  std::vector<Entry> entries;             // in name order
  std::vector<std::shared_ptr<Symbol>> inlineSymbols;
};

ManifestRead readManifest(const std::string& fileName, const std::string& text) {
  ManifestRead out;
  Problems p(fileName);
  auto take = [&p](std::vector<std::string>& to, size_t from) {
    to.insert(to.end(), p.lines().begin() + static_cast<std::ptrdiff_t>(from), p.lines().end());
  };
  // Duplicate names inside one file are lost by an ordinary parse, so the
  // keys of "symbols" are watched while parsing.
  std::vector<std::string> keys;
  std::string topKey;
  json doc;
  try {
    doc = json::parse(text, [&](int depth, json::parse_event_t ev, json& parsed) {
      if (ev == json::parse_event_t::key) {
        if (depth == 1) topKey = parsed.get<std::string>();
        if (depth == 2 && topKey == "symbols") keys.push_back(parsed.get<std::string>());
      }
      return true;
    });
  } catch (const json::exception& e) {
    // Also a number too large for a double (out_of_range), not only a
    // parse_error: any fault of the text is one of the file's problems.
    p.add("", "", std::string("syntax error: ") + e.what());
    take(out.leadProblems, 0);
    return out;
  }
  std::set<std::string> seen;
  for (const auto& k : keys)
    if (!seen.insert(k).second) p.add(k, "", "duplicate symbol in the same file");
  if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
    p.add("", "symbols", "the manifest must be an object with a \"symbols\" object");
    take(out.leadProblems, 0);
    return out;
  }
  for (const auto& [k, v] : doc.items())
    if (k != "symbols") p.add("", k, "unknown field");
  take(out.leadProblems, 0);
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

// Reads every manifest, on several threads when there are several; the
// results stand in the order of `texts`.
std::vector<ManifestRead> readManifests(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<ManifestRead> reads(texts.size());
  std::vector<std::exception_ptr> failures(texts.size());
  // The longest first, so that no long file starts last.
  std::vector<size_t> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return texts[a].second.size() > texts[b].second.size(); });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t n; (n = next++) < order.size();) {
      const size_t i = order[n];
      try {
        reads[i] = readManifest(texts[i].first, texts[i].second);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  const size_t threads = std::min<size_t>({texts.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  {
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
  }
  for (auto& f : failures)
    if (f) std::rethrow_exception(f);
  return reads;
}

}  // namespace

void Library::loadTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
  std::vector<std::string> problems;
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> staged;
  std::vector<std::shared_ptr<Symbol>> inlineSymbols;

  std::vector<ManifestRead> reads = readManifests(texts);
  for (size_t f = 0; f < reads.size(); ++f) {
    const std::string& fileName = texts[f].first;
    ManifestRead& read = reads[f];
    Problems p(fileName);
    problems.insert(problems.end(), read.leadProblems.begin(), read.leadProblems.end());
    for (auto& [s, own] : read.entries) {
      problems.insert(problems.end(), own.begin(), own.end());
      const std::string& name = s->name;
      if (auto it = symbols_.find(name); it != symbols_.end()) {
        p.add(name, "", "duplicate symbol: already defined in " + it->second->file);
      } else if (auto st = staged.find(name); st != staged.end() && st->second->file != fileName) {
        p.add(name, "", "duplicate symbol: already defined in " + st->second->file);
      } else {
        staged[name] = s;
      }
      problems.insert(problems.end(), p.lines().begin(), p.lines().end());
      p = Problems(fileName);
    }
    inlineSymbols.insert(inlineSymbols.end(), read.inlineSymbols.begin(), read.inlineSymbols.end());
  }

  // References between symbols, across every file.
  auto lookup = [&](const std::string& name) -> std::shared_ptr<Symbol> {
    if (auto it = staged.find(name); it != staged.end()) return it->second;
    if (auto it = symbols_.find(name); it != symbols_.end()) return it->second;
    return nullptr;
  };
  std::vector<Symbol*> all;
  for (auto& [n, s] : staged) all.push_back(s.get());
  for (auto& s : inlineSymbols) all.push_back(s.get());
  for (Symbol* s : all) {
    for (size_t i = 0; i < s->children.size(); ++i) {
      ChildDef& c = s->children[i];
      if (c.symbolName.empty()) continue;
      auto target = lookup(c.symbolName);
      if (!target) {
        std::string owner = s->name.substr(0, s->name.find('.'));
        std::string field = (owner == s->name ? "" : s->name.substr(owner.size() + 1) + ".") + "children[" +
                            std::to_string(i) + "].symbol";
        problems.push_back("library: " + s->file + ": symbol \"" + owner + "\": field \"" + field +
                           "\": no symbol named \"" + c.symbolName + "\"");
        continue;
      }
      c.symbol = target;
    }
  }
  // A symbol that contains itself (through any chain) could never be built.
  std::map<const Symbol*, int> state;  // 1 visiting, 2 done
  std::function<bool(const Symbol*)> cyclic = [&](const Symbol* s) {
    int& st = state[s];
    if (st == 1) return true;
    if (st == 2) return false;
    st = 1;
    for (const auto& c : s->children)
      if (c.symbol && cyclic(c.symbol.get())) return true;
    state[s] = 2;
    return false;
  };
  for (auto& [n, s] : staged) {
    state.clear();
    if (cyclic(s.get()))
      problems.push_back("library: " + s->file + ": symbol \"" + n + "\": field \"children\": contains itself");
  }

  if (!problems.empty()) {
    std::string msg;
    for (const auto& l : problems) msg += (msg.empty() ? "" : "\n") + l;
    // Drop the references the staged symbols took, so nothing of them stays.
    for (Symbol* s : all)
      for (auto& c : s->children) c.symbol.reset();
    throw Error(msg);
  }
  for (Symbol* s : all) s->library = this;
  for (auto& [n, s] : staged) symbols_[n] = s;
}

void Library::bindFactory(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool Library::isBound(std::string_view name) const { return factories_.find(name) != factories_.end(); }

void Library::clear() {
  symbols_.clear();
  factories_.clear();
}

bool Library::has(std::string_view name) const { return symbols_.find(name) != symbols_.end(); }

const Symbol& Library::symbol(std::string_view name) const { return *symbolHandle(name); }

std::shared_ptr<const Symbol> Library::symbolHandle(std::string_view name) const {
  auto it = symbols_.find(name);
  if (it == symbols_.end()) {
    std::string msg = "library: no symbol named \"" + std::string(name) + "\"";
    debugLine(msg);
    throw Error(msg);
  }
  return it->second;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : symbols_) out.push_back(n);
  return out;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view name) const { return instantiate(symbolHandle(name)); }

std::shared_ptr<DisplayObject> Library::instantiate(const std::shared_ptr<const Symbol>& symbol) const {
  if (auto it = factories_.find(symbol->name); it != factories_.end()) return it->second(symbol);
  const std::string& k = symbol->kind;
  if (k == "movieclip") return std::make_shared<MovieClip>(symbol);
  if (k == "sprite") return std::make_shared<Sprite>(symbol);
  if (k == "button") return std::make_shared<SimpleButton>(symbol);
  if (k == "text") return std::make_shared<TextField>(symbol);
  if (k == "shape") return std::make_shared<Shape>(symbol);
  if (k == "bitmap") return makeBitmap(symbol);
  throw Error("library: symbol \"" + symbol->name + "\" has an unknown kind \"" + k + "\"");
}

std::shared_ptr<DisplayObject> Library::createChild(const ChildDef& def) const {
  auto c = instantiate(def.symbol);
  c->setName(def.name);
  c->setPosition(def.x, def.y);
  if (def.width) c->setWidth(*def.width);
  if (def.height) c->setHeight(*def.height);
  c->setAlpha(def.alpha);
  c->setVisible(def.visible);
  return c;
}

}  // namespace platform
