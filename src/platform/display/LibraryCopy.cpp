/*
 * Turns a set of linked symbols into one framed byte string and back, so that a load can be
 * replayed without parsing. pack orders the symbols children first with inPackOrder, replaces
 * child pointers by positions in that order, and writes each through packSymbol. unpack opens the
 * frame, compares the key, and rebuilds the symbols one by one with unpackSymbol, resolving a
 * position against the symbols already made. packSymbol and unpackSymbol must agree field by field
 * on order and width, since the bytes carry no field names.
 */
#include "platform/display/LibraryCopy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/core/Error.h"
#include "platform/store/CheckedFrame.h"
#include "platform/store/Crc32.h"
#include "platform/store/ValueCodec.h"

namespace platform {

namespace {

constexpr CheckedFrame::Magic kMagic = {'Q', 'W', 'D', 'L'};
// The same list as in ManifestReader.cpp. A kind added there but not here would load from a
// manifest, yet its copy would be refused by unpackSymbol.
constexpr std::string_view kKinds[] = {"movieclip", "sprite", "button", "text", "shape", "bitmap"};

// Flags of a symbol and of a child.
enum : std::uint8_t {
  // These bits are written into the copy as they stand, so moving one changes the format and calls
  // for a new kVersion. All eight bits of the symbol's byte are taken.
  kNamed = 1 << 0,
  kHasBounds = 1 << 1,
  kHtml = 1 << 2,
  kInput = 1 << 3,
  kSelectable = 1 << 4,
  kMultiline = 1 << 5,
  kWordWrap = 1 << 6,
  kBold = 1 << 7,
};
enum : std::uint8_t {
  kHasColor = 1 << 0,
  kHasBorder = 1 << 1,
  kHasPicture = 1 << 2,
};
enum : std::uint8_t {
  kVisible = 1 << 0,
  kHasWidth = 1 << 1,
  kHasHeight = 1 << 2,
  kHasParams = 1 << 3,
};

// Adds the value shapes of this format to the byte appender; Reader has a matching call for each,
// which must change together with it.
class Writer : public ByteAppender {
 public:
  using ByteAppender::ByteAppender;

  // A negative n turns into a value of 0x80000000 or more, which Reader::whole refuses, so a bad
  // count cannot come back as a small positive one.
  void whole(int n) { varint(static_cast<std::uint32_t>(n)); }
  // The bit pattern is stored instead of a decimal text, so a finite number comes back exactly as
  // it was.
  void number(double d) { fixed(std::bit_cast<std::uint64_t>(d), 8); }
  void rect(const Rect& r) {
    for (double d : {r.x, r.y, r.width, r.height}) number(d);
  }

};

// Reads the payload; every call fails (returns false) past its end or on a
// value no copy holds, and nothing is read after a failure.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

  bool atEnd() const { return at_ == in_.size(); }
  // Cannot wrap below zero, because at_ moves only after a check that the bytes are there.
  size_t remaining() const { return in_.size() - at_; }

  bool byte(std::uint8_t& b) {
    if (at_ >= in_.size()) return false;
    b = in_[at_++];
    return true;
  }
  bool fixed(std::uint64_t& n, int size) {
    if (remaining() < static_cast<size_t>(size)) return false;
    n = 0;
    // The lowest byte comes first: the bytes 34 12 00 00 give 0x1234.
    for (int i = 0; i < size; ++i) n |= std::uint64_t(in_[at_++]) << (8 * i);
    return true;
  }
  bool varint(std::uint64_t& n) {
    n = 0;
    // Seven bits per byte, lowest group first, with the high bit set while more follow. The bytes
    // AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b;
      if (!byte(b)) return false;
      n |= std::uint64_t(b & 0x7f) << shift;
      // The tenth byte lands at shift 63, where just one bit is left, so a last byte above 1 would
      // overflow and is refused.
      if (!(b & 0x80)) return shift < 63 || b <= 1;
    }
    return false;
  }
  // A count of items that take at least `each` bytes apiece.
  bool count(size_t& n, size_t each) {
    std::uint64_t v;
    // Bounding the count by the bytes left keeps a damaged count from causing a huge allocation in
    // the callers' resize. With 100 bytes left and 34 per item, at most 2 pass. Dividing, where a
    // product could overflow, keeps the test exact.
    if (!varint(v) || v > remaining() / each) return false;
    n = static_cast<size_t>(v);
    return true;
  }
  bool whole(int& n) {
    std::uint64_t v;
    if (!varint(v) || v > 0x7fffffff) return false;
    n = static_cast<int>(v);
    return true;
  }
  bool number(double& d) {
    std::uint64_t bits;
    if (!fixed(bits, 8)) return false;
    d = std::bit_cast<double>(bits);
    // NaN and the infinities fail here, so the range tests of the callers deal with finite numbers
    // only.
    return std::isfinite(d);
  }
  bool text(std::string& s) {
    size_t n;
    if (!count(n, 1)) return false;
    s.assign(reinterpret_cast<const char*>(in_.data() + at_), n);
    at_ += n;
    return true;
  }
  bool bytes(std::span<const std::uint8_t>& b) {
    size_t n;
    if (!count(n, 1)) return false;
    // A view into the input, not a copy; it holds only as long as the bytes given to the Reader.
    b = in_.subspan(at_, n);
    at_ += n;
    return true;
  }
  bool rect(Rect& r) {
    return number(r.x) && number(r.y) && number(r.width) && number(r.height) && r.width >= 0 && r.height >= 0;
  }

 private:
  std::span<const std::uint8_t> in_;
  size_t at_ = 0;
};

// Every symbol reachable from `named`, each after the symbols its children
// name (a load leaves no cycle), so that a child always names an earlier one.
std::vector<const Symbol*> inPackOrder(const std::vector<std::shared_ptr<Symbol>>& named) {
  // A depth-first walk with its own stack, so deep nesting does not use up the call stack. If A
  // has children B and C, and B has C, the walk goes A, B, C and the order comes out C, B, A; A
  // then finds C already placed.
  std::vector<const Symbol*> order;
  std::unordered_map<const Symbol*, bool> placed;  // false: on the way, true: placed
  for (const auto& root : named) {
    if (placed.count(root.get())) continue;
    // (symbol, next child to visit)
    std::vector<std::pair<const Symbol*, size_t>> stack{{root.get(), 0}};
    placed[root.get()] = false;
    while (!stack.empty()) {
      // These are references into the stack, and emplace_back below may move its storage. That is
      // why next is advanced before the push and neither name is used between the push and the
      // continue.
      auto& [s, next] = stack.back();
      if (next < s->children.size()) {
        const Symbol* c = s->children[next++].symbol.get();
        if (!c) throw Error("library copy: symbol \"" + s->name + "\" has an unlinked child");
        auto it = placed.find(c);
        if (it == placed.end()) {
          placed[c] = false;
          stack.emplace_back(c, 0);
        } else if (!it->second) {
          // A child still marked false is on the current path from the root, so following it would
          // go round for ever.
          throw Error("library copy: symbol \"" + c->name + "\" contains itself");
        }
        continue;
      }
      placed[s] = true;
      order.push_back(s);
      stack.pop_back();
    }
  }
  return order;
}

// Optional fields are written only when their flag is set, and the flag byte goes before them so
// that the reader knows which to expect. index must hold the symbol of every child, or at()
// throws.
void packSymbol(Writer& w, const Symbol& s, bool named, const std::unordered_map<const Symbol*, size_t>& index) {
  std::uint8_t flags = (named ? kNamed : 0) | (s.bounds ? kHasBounds : 0) | (s.html ? kHtml : 0) |
                       (s.input ? kInput : 0) | (s.selectable ? kSelectable : 0) | (s.multiline ? kMultiline : 0) |
                       (s.wordWrap ? kWordWrap : 0) | (s.format.bold ? kBold : 0);
  w.byte(flags);
  w.text(s.name);
  w.text(s.file);
  w.text(s.kind);
  if (s.bounds) w.rect(*s.bounds);
  w.whole(s.frames);
  w.varint(s.frameBounds.size());
  for (const auto& b : s.frameBounds) {
    w.whole(b.first);
    w.whole(b.last);
    w.rect(b.bounds);
  }
  w.varint(s.labels.size());
  for (const auto& l : s.labels) {
    w.text(l.name);
    w.whole(l.frame);
  }
  w.byte((s.look.color ? kHasColor : 0) | (s.look.border ? kHasBorder : 0) | (s.look.picture.empty() ? 0 : kHasPicture));
  if (s.look.color) w.fixed(*s.look.color, 4);
  w.number(s.look.alpha);
  if (s.look.border) w.fixed(*s.look.border, 4);
  w.text(s.look.caption);
  if (!s.look.picture.empty()) w.text(s.look.picture);
  w.text(s.text);
  w.text(s.format.font);
  w.number(s.format.size);
  w.fixed(s.format.color, 4);
  w.text(s.format.align);
  w.varint(s.children.size());
  for (const auto& c : s.children) {
    w.byte((c.visible ? kVisible : 0) | (c.width ? kHasWidth : 0) | (c.height ? kHasHeight : 0) |
           (c.params.empty() ? 0 : kHasParams));
    w.text(c.name);
    w.varint(index.at(c.symbol.get()));
    w.text(c.symbolName);
    w.number(c.x);
    w.number(c.y);
    if (c.width) w.number(*c.width);
    if (c.height) w.number(*c.height);
    w.number(c.alpha);
    w.whole(c.firstFrame);
    w.whole(c.lastFrame);
    // An empty record is left out together with its flag; unpackSymbol refuses a flagged record
    // that is empty.
    if (!c.params.empty()) w.bytes(ValueCodec::pack(Value(c.params)));
  }
}

// The symbols read so far: whether each is named, and how many children
// have it for their own symbol.
struct Made {
  std::vector<std::shared_ptr<Symbol>> symbols;
  std::vector<bool> named;
  std::vector<int> owners;
};

// One symbol, after `made`. Checks what a load from the manifests makes
// sure of.
std::shared_ptr<Symbol> unpackSymbol(Reader& r, Made& made, bool& named) {
  // Any failed check returns nullptr, which makes unpack give up the whole copy; a half-filled
  // symbol is never handed on.
  auto s = std::make_shared<Symbol>();
  std::uint8_t flags, lookFlags;
  if (!r.byte(flags) || !r.text(s->name) || s->name.empty() || !r.text(s->file) || !r.text(s->kind)) return nullptr;
  if (std::find(std::begin(kKinds), std::end(kKinds), s->kind) == std::end(kKinds)) return nullptr;
  named = flags & kNamed;
  s->html = flags & kHtml;
  s->input = flags & kInput;
  s->selectable = flags & kSelectable;
  s->multiline = flags & kMultiline;
  s->wordWrap = flags & kWordWrap;
  s->format.bold = flags & kBold;
  if (flags & kHasBounds) {
    Rect b;
    if (!r.rect(b)) return nullptr;
    s->bounds = b;
  }
  if (!r.whole(s->frames) || s->frames < 1 || (s->kind != "movieclip" && s->frames != 1)) return nullptr;
  size_t n;
  // The least size of an entry: one byte for each frame number and 32 for the four doubles of the
  // rectangle.
  if (!r.count(n, 1 + 1 + 32)) return nullptr;
  s->frameBounds.resize(n);
  for (auto& b : s->frameBounds)
    if (!r.whole(b.first) || !r.whole(b.last) || !r.rect(b.bounds) || b.first < 1 || b.last < b.first ||
        b.last > s->frames)
      return nullptr;
  if (!r.count(n, 1 + 1)) return nullptr;
  s->labels.resize(n);
  // Labels must come in rising frame order, as readSymbol sorts them. Equal frames are allowed: 1,
  // 5, 5 passes, 5, 1 does not.
  int previous = 1;
  for (auto& l : s->labels) {
    if (!r.text(l.name) || !r.whole(l.frame) || l.frame < previous || l.frame > s->frames) return nullptr;
    previous = l.frame;
  }
  std::uint64_t color;
  if (!r.byte(lookFlags)) return nullptr;
  if (lookFlags & kHasColor) {
    if (!r.fixed(color, 4) || color > 0xFFFFFF) return nullptr;
    s->look.color = static_cast<std::uint32_t>(color);
  }
  if (!r.number(s->look.alpha)) return nullptr;
  if (lookFlags & kHasBorder) {
    if (!r.fixed(color, 4) || color > 0xFFFFFF) return nullptr;
    s->look.border = static_cast<std::uint32_t>(color);
  }
  // An unknown flag bit is refused, since it would announce data this reader cannot place.
  if (lookFlags > (kHasColor | kHasBorder | kHasPicture) || !r.text(s->look.caption)) return nullptr;
  if ((lookFlags & kHasPicture) && (!r.text(s->look.picture) || s->look.picture.empty())) return nullptr;
  if (!r.text(s->text) || !r.text(s->format.font) || !r.number(s->format.size) ||
      s->format.size <= 0 || !r.fixed(color, 4) || color > 0xFFFFFF || !r.text(s->format.align))
    return nullptr;
  s->format.color = static_cast<std::uint32_t>(color);
  if (s->format.align != "left" && s->format.align != "center" && s->format.align != "right") return nullptr;
  // The least size of a child: flags, name length, position and symbol name length at one byte
  // each, 16 for x and y, 8 for alpha, and one for each frame number, 30 in all.
  if (!r.count(n, 1 + 1 + 1 + 1 + 16 + 8 + 1 + 1)) return nullptr;
  s->children.resize(n);
  for (auto& c : s->children) {
    std::uint8_t childFlags;
    std::uint64_t target;
    double size;
    // The target must be a symbol already made. This both bounds the index and rules out cycles,
    // because a symbol is added to made only after its children are read.
    if (!r.byte(childFlags) || !r.text(c.name) || !r.varint(target) || target >= made.symbols.size() ||
        !r.text(c.symbolName) || !r.number(c.x) || !r.number(c.y))
      return nullptr;
    c.symbol = made.symbols[target];
    // A child names a named symbol by its name, or has one of its own.
    if (c.symbolName.empty()) {
      // Counted here and judged in unpack, once the last symbol has been read.
      ++made.owners[target];
    } else if (!made.named[target] || c.symbolName != c.symbol->name) {
      return nullptr;
    }
    c.visible = childFlags & kVisible;
    if (childFlags & kHasWidth) {
      if (!r.number(size) || size < 0) return nullptr;
      c.width = size;
    }
    if (childFlags & kHasHeight) {
      if (!r.number(size) || size < 0) return nullptr;
      c.height = size;
    }
    if (!r.number(c.alpha) || !r.whole(c.firstFrame) || !r.whole(c.lastFrame) || c.firstFrame < 1) return nullptr;
    // A last frame of 0 goes only with a first frame of 1. Otherwise, in a clip of 10 frames, 3 to
    // 7 passes, while 7 to 3 and 3 to 11 fail.
    if (c.lastFrame == 0 ? c.firstFrame != 1 : c.lastFrame < c.firstFrame || c.lastFrame > s->frames) return nullptr;
    if (childFlags & kHasParams) {
      std::span<const std::uint8_t> packed;
      if (!r.bytes(packed)) return nullptr;
      try {
        Value params = ValueCodec::unpack(packed);
        if (!params.isRecord() || params.asRecord().empty()) return nullptr;
        c.params = params.asRecord();
      } catch (const Error&) {
        // An Error from the codec becomes an ordinary refusal, so unpack answers with nothing for
        // bad parameters as it does for other bad fields.
        return nullptr;
      }
    }
  }
  return s;
}

}  // namespace

std::vector<std::filesystem::path> LibraryCopy::manifestsOf(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // With the error code overload, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // A directory is listed in no fixed order; without the sort the same folder could give different
  // keys.
  std::sort(files.begin(), files.end());
  return files;
}

std::string LibraryCopy::keyOf(const std::vector<std::pair<std::string, std::string>>& manifests) {
  std::vector<std::uint8_t> key;
  Writer w(key);
  w.varint(manifests.size());
  for (const auto& [name, text] : manifests) {
    w.text(name);
    w.varint(text.size());
    w.fixed(crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), 4);
  }
  // The key is raw bytes held in a string and may contain zero bytes, so it must be handled by
  // length, not as a C string.
  return std::string(key.begin(), key.end());
}

// Throws Error when a child is unlinked, a symbol contains itself, or a child names a symbol that
// is not in symbols.
std::vector<std::uint8_t> LibraryCopy::pack(const std::string& key, const std::vector<std::shared_ptr<Symbol>>& symbols) {
  const std::vector<const Symbol*> order = inPackOrder(symbols);
  std::set<const Symbol*> named;
  for (const auto& s : symbols) named.insert(s.get());
  std::unordered_map<const Symbol*, size_t> index;
  for (size_t i = 0; i < order.size(); ++i) index[order[i]] = i;

  std::vector<std::uint8_t> out = CheckedFrame::begin(kMagic, kVersion);
  Writer w(out);
  w.text(key);
  w.varint(order.size());
  for (const Symbol* s : order) {
    // unpackSymbol accepts a symbol name only for a target marked as named, so without this check
    // a copy could be written that would be refused on reading.
    for (const auto& c : s->children)
      if (!c.symbolName.empty() && !named.count(c.symbol.get()))
        throw Error("library copy: symbol \"" + s->name + "\" names a symbol of another load");
    packSymbol(w, *s, named.count(s) > 0, index);
  }
  // Must come after the last write, because the payload's length and checksum depend on all of it.
  CheckedFrame::finish(out);

  return out;
}

std::optional<LibraryCopy::Symbols> LibraryCopy::unpack(std::span<const std::uint8_t> bytes, const std::string& key) {
  const auto opened = CheckedFrame::open(bytes, kMagic, kVersion);
  const auto* payload = std::get_if<std::span<const std::uint8_t>>(&opened);
  if (!payload) return std::nullopt;

  Reader r(*payload);
  std::string packedKey;
  size_t count;
  if (!r.text(packedKey) || packedKey != key || !r.count(count, 8)) return std::nullopt;
  Made made;
  made.symbols.reserve(count);
  // The views point into the names of symbols that made keeps alive, so they stay valid through
  // the checks below.
  std::set<std::string_view> names;
  for (size_t i = 0; i < count; ++i) {
    bool named = false;
    auto s = unpackSymbol(r, made, named);
    if (!s) return std::nullopt;
    made.symbols.push_back(std::move(s));
    made.named.push_back(named);
    made.owners.push_back(0);
  }
  if (!r.atEnd()) return std::nullopt;
  // A symbol of a child's own belongs to that one child; no child has a
  // named symbol for its own, and no two named symbols bear one name.
  Symbols out;
  // This waits until all symbols are read: parents come after their children, so an owner count is
  // complete only at the end. A count of 0 for an unnamed symbol means that nothing uses it, and 2
  // that two children share it.
  for (size_t i = 0; i < count; ++i) {
    if (made.named[i] ? made.owners[i] != 0 || !names.insert(made.symbols[i]->name).second : made.owners[i] != 1)
      return std::nullopt;
    (made.named[i] ? out.named : out.inlines).push_back(made.symbols[i]);
  }
  return out;
}

}  // namespace platform
