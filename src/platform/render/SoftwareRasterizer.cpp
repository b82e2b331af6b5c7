#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/PixelBlend.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"
#include "platform/render/GlyphCache.h"

namespace platform {

namespace {

constexpr double kStageWidth = 640;
constexpr double kGutter = 2;  // text sits 2 px inside its field

// A pixel area [x0, x1) × [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// The pixels whose centres lie in `r`.
Box boxOf(const Rect& r) {
  if (!(r.width > 0) || !(r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) return {};
  auto lo = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e8, 1e8)); };
  return {lo(r.x), lo(r.y), lo(r.right()), lo(r.bottom())};
}

bool finite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0; }

double scaleOf(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

uint32_t argbOf(uint32_t rgb, double alpha, const ColorTransform& ct) {
  uint32_t p = pixel::pack(pixel::clampByte(std::clamp(alpha, 0.0, 1.0) * 255), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                           rgb & 0xFF);
  return ct.isIdentity() ? p : pixel::transform(p, ct);
}

// A 64-bit digest of what a piece of art is drawn from.
class Digest {
 public:
  void add(uint64_t v) {
    h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  void add(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(const std::string& s) {
    add(static_cast<uint64_t>(s.size()));
    uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::memcpy(&word, s.data() + i, 8);
      add(word);
    }
    word = 0;
    std::memcpy(&word, s.data() + i, s.size() - i);
    add(word);
  }
  void add(std::optional<uint32_t> v) { add(v ? (uint64_t{1} << 32 | *v) : 0); }
  void add(const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
  }
  void add(const ColorTransform& c) {
    for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                     c.greenOffset, c.blueOffset, c.alphaOffset})
      add(v);
  }
  void add(const Rect& r) {
    for (double v : {r.x, r.y, r.width, r.height}) add(v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

// What the pieces of a bitmap need of its picture: the digest of its
// pixels and whether every pixel is opaque.
struct Picture {
  uint64_t digest = 0;
  bool opaque = false;

  static Picture of(const BitmapData& data, bool withDigest) {
    Picture p;
    const auto& px = data.pixels();
    uint32_t all = 0xFFFFFFFF;
    if (withDigest) {
      Digest d;
      d.add(static_cast<uint64_t>(data.width()) << 32 | static_cast<uint32_t>(data.height()));
      d.add(static_cast<uint64_t>(data.transparent()));
      size_t i = 0;
      for (; i + 2 <= px.size(); i += 2) {
        d.add(static_cast<uint64_t>(px[i]) << 32 | px[i + 1]);
        all &= px[i] & px[i + 1];
      }
      if (i < px.size()) {
        d.add(static_cast<uint64_t>(px[i]));
        all &= px[i];
      }
      p.digest = d.value();
    } else if (data.transparent()) {
      for (uint32_t v : px) all &= v;
    }
    p.opaque = !data.transparent() || all >> 24 == 255;
    return p;
  }
};

// What an object draws, by its kind: the display classes' own art and
// children. Known per dynamic type, so that the casts are asked once per
// type in a drawing rather than several times for each object.
enum class Art { Shape, Bitmap, Text, Button, Sprite, Clip, Container, None };

class ArtKinds {
 public:
  Art of(const DisplayObject& o) {
    const std::type_info* type = &typeid(o);
    for (const auto& [known, art] : known_)
      if (known == type) return art;
    const Art art = classify(o);
    known_.emplace_back(type, art);
    return art;
  }
  static bool isContainer(Art a) { return a == Art::Sprite || a == Art::Clip || a == Art::Container; }

 private:
  static Art classify(const DisplayObject& o) {
    if (dynamic_cast<const Shape*>(&o)) return Art::Shape;
    if (dynamic_cast<const Bitmap*>(&o)) return Art::Bitmap;
    if (dynamic_cast<const TextField*>(&o)) return Art::Text;
    if (dynamic_cast<const SimpleButton*>(&o)) return Art::Button;
    if (dynamic_cast<const MovieClip*>(&o)) return Art::Clip;
    if (dynamic_cast<const Sprite*>(&o)) return Art::Sprite;
    if (dynamic_cast<const DisplayObjectContainer*>(&o)) return Art::Container;
    return Art::None;
  }
  std::vector<std::pair<const std::type_info*, Art>> known_;
};

class Painter {
 public:
  Painter(BitmapData& target, Box clip, BlendMode blend, bool smoothing, Point centre)
      : target_(&target),
        px_(target.mutablePixels().data()),
        w_(target.width()),
        opaque_(!target.transparent()),
        clip_(clip),
        blend_(blend),
        smoothing_(smoothing),
        centre_(centre) {}

  // A painter that paints nothing but lists the pieces it would paint.
  Painter(std::vector<SoftwareRasterizer::Piece>& pieces, Box clip, BlendMode blend, bool smoothing, Point centre,
          bool opaque, bool digests)
      : w_(0),
        opaque_(opaque),
        clip_(clip),
        blend_(blend),
        smoothing_(smoothing),
        centre_(centre),
        pieces_(&pieces),
        digests_(digests) {}

  void root(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    findMasks(o);
    content(o, m, ct);
  }

 private:
  [[gnu::always_inline]] void put(int x, int y, uint32_t argb) {
    pixel::blend(px_[static_cast<size_t>(y) * w_ + x], argb, blend_, opaque_);
  }

  // Objects serving as masks only clip; they are not drawn.
  void findMasks(const DisplayObject& o) {
    if (o.mask()) masks_.insert(o.mask().get());
    if (ArtKinds::isContainer(kinds_.of(o)))
      for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children())
        if (child) findMasks(*child);
  }

  void node(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentCt) {
    if (!o.visible() || (!masks_.empty() && masks_.count(&o))) return;
    const Turn outer = turn_;
    struct Restore {
      Turn& turn;
      Turn value;
      ~Restore() { turn = value; }
    } restore{turn_, outer};
    const std::optional<Matrix> drawn = SoftwareRasterizer::drawnMatrix(o, parent, turn_, centre_);
    if (!drawn || !finite(*drawn)) return;
    const Matrix& m = *drawn;
    ColorTransform ct = parentCt.concat(o.colorTransform());
    ct.alphaMultiplier *= o.alpha();
    if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    Box saved = clip_;
    if (const auto& mask = o.mask()) {
      // Clip to the mask's bounds, carried from its place in the tree into ours.
      Matrix worldToTarget = o.concatenatedMatrix().inverted().concat(m);
      Rect world = mask->concatenatedMatrix().mapRect(mask->localBounds());
      clip_ = clip_.cut(boxOf(worldToTarget.mapRect(world)));
    }
    if (!clip_.empty()) content(o, m, ct);
    clip_ = saved;
  }

  void content(const DisplayObject& o, const Matrix& m, const ColorTransform& ct) {
    const Art kind = kinds_.of(o);
    if (pieces_) notePiece(o, kind, m, ct);
    else art(o, kind, m, ct);
    if (kind == Art::Button) {
      if (const auto& state = static_cast<const SimpleButton&>(o).currentStateObject()) node(*state, m, ct);
      return;
    }
    if (ArtKinds::isContainer(kind)) {
      for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children())
        if (child) node(*child, m, ct);
    }
  }

 public:
  // Paints `piece` again, only inside `area`.
  void repaint(const SoftwareRasterizer::Piece& piece, const Box& area) {
    clip_ = Box{piece.clipX0, piece.clipY0, piece.clipX1, piece.clipY1}.cut(area);
    if (!clip_.empty()) art(*piece.object, kinds_.of(*piece.object), piece.matrix, piece.colour);
  }

 private:
  // The symbol area a sprite's placeholder look covers (its clip's frame).
  static std::optional<Rect> spriteArea(const DisplayObject& o, Art kind) {
    const Symbol* s = o.symbol();
    if (!s) return std::nullopt;
    return kind == Art::Clip ? s->boundsAt(static_cast<const MovieClip&>(o).currentFrame()) : s->bounds;
  }

  // The object's own art, without children.
  void art(const DisplayObject& o, Art kind, const Matrix& m, const ColorTransform& ct) {
    switch (kind) {
      case Art::Shape:
        graphics(static_cast<const Shape&>(o).graphics(), m, ct);
        look(o, std::nullopt, m, ct, false);
        return;
      case Art::Bitmap: {
        const auto& bitmap = static_cast<const Bitmap&>(o);
        const auto& data = bitmap.bitmapData();
        if (data && !data->disposed()) {
          Rect clip{static_cast<double>(clip_.x0), static_cast<double>(clip_.y0),
                    static_cast<double>(clip_.x1 - clip_.x0), static_cast<double>(clip_.y1 - clip_.y0)};
          target_->draw(*data, m, ct, blend_, &clip, smoothing_ || bitmap.smoothing());
        }
        return;
      }
      case Art::Text:
        textField(static_cast<const TextField&>(o), m, ct);
        return;
      case Art::Sprite:
      case Art::Clip:
        look(o, spriteArea(o, kind), m, ct, true);
        graphics(static_cast<const Sprite&>(o).graphics(), m, ct);
        return;
      case Art::Button:
      case Art::Container:
      case Art::None:
        return;
    }
  }

  // Lists the object's own art as a piece (see art).
  void notePiece(const DisplayObject& o, Art kind, const Matrix& m, const ColorTransform& ct) {
    Digest d;
    if (kind == Art::Shape) {
      const Graphics& graphics = static_cast<const Shape&>(o).graphics();
      d.add(uint64_t{11});
      cover_ = opaqueFill(graphics, m, ct);
      Box g = noteGraphics(graphics, m, d), a = noteLook(o, std::nullopt, m, d);
      note(o, united(g, a), m, ct, d);
      return;
    }
    if (kind == Art::Bitmap) {
      const auto* bitmap = static_cast<const Bitmap*>(&o);
      const auto& data = bitmap->bitmapData();
      if (!data || data->disposed()) return;
      d.add(uint64_t{12});
      d.add(static_cast<uint64_t>(smoothing_ || bitmap->smoothing()));
      d.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data.get())));
      auto known = pictures_.find(data.get());
      if (known == pictures_.end()) known = pictures_.emplace(data.get(), Picture::of(*data, digests_)).first;
      d.add(known->second.digest);
      const Box box = boxOf(m.mapRect(data->rect()));
      if (known->second.opaque && blend_ == BlendMode::Normal && ct.isIdentity() && axisAligned(m))
        cover_ = drawnArea(m, *data, box.cut(clip_));
      note(o, box, m, ct, d);
      return;
    }
    if (kind == Art::Text) {
      noteText(static_cast<const TextField&>(o), m, ct, d);
      return;
    }
    if (kind == Art::Sprite || kind == Art::Clip) {
      const auto* sprite = static_cast<const Sprite*>(&o);
      d.add(uint64_t{14});
      cover_ = opaqueFill(sprite->graphics(), m, ct);
      if (const Symbol* sym = o.symbol(); sym && sym->look.color && blend_ == BlendMode::Normal && axisAligned(m)) {
        const std::optional<Rect> area = spriteArea(o, kind);
        if (area && !area->empty() && pixel::alpha(argbOf(*sym->look.color, sym->look.alpha, ct)) == 255) {
          const Box look = boxOf(m.mapRect(*area));
          if (areaOf(look) > areaOf(cover_)) cover_ = look;
        }
      }
      Box a = noteLook(o, spriteArea(o, kind), m, d), g = noteGraphics(sprite->graphics(), m, d);
      note(o, united(a, g), m, ct, d);
    }
  }

  // Listing pieces. Each note* adds what the art is drawn from to the digest
  // and gives the pixels the art can touch (before the clip); `note` lists
  // the piece with the transform, colours and clip it is drawn with.

  static Box united(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  }

  // The pixels a draw of `data` through `m` (without a turn) paints, found
  // in and around `box` (the part of its bounds inside the clip) as the draw
  // finds them: those whose centres map into the picture.
  static Box drawnArea(const Matrix& m, const BitmapData& data, const Box& box) {
    if (box.empty()) return {};
    if (m.a == 1 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) return box;  // whole pixels
    const Matrix inv = m.inverted();
    if (!std::isfinite(inv.a) || !std::isfinite(inv.tx) || !std::isfinite(inv.ty) || inv.b != 0 || inv.c != 0) return {};
    Box out{box.x1, box.y1, box.x0, box.y0};
    for (int x = box.x0 - 2; x < box.x1 + 2; ++x) {
      const double u = pixel::sourceColumn(inv, x);
      if (u >= 0 && u < data.width()) out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x + 1);
    }
    for (int y = box.y0 - 2; y < box.y1 + 2; ++y) {
      const double v = pixel::sourceRow(inv, y);
      if (v >= 0 && v < data.height()) out.y0 = std::min(out.y0, y), out.y1 = std::max(out.y1, y + 1);
    }
    return out;
  }

  static int64_t areaOf(const Box& b) { return b.empty() ? 0 : int64_t{b.x1 - b.x0} * (b.y1 - b.y0); }

  // The largest area a fill of `g` paints opaque through `m` (blended
  // normally and axis-aligned: then each pixel there takes the fill's colour
  // whatever lay below).
  Box opaqueFill(const Graphics& g, const Matrix& m, const ColorTransform& ct) const {
    Box best;
    if (blend_ != BlendMode::Normal || !axisAligned(m)) return best;
    for (const auto& op : g.ops()) {
      if (op.kind != Graphics::Op::Kind::Fill || op.fill.rect.empty()) continue;
      if (pixel::alpha(argbOf(op.fill.color, op.fill.alpha, ct)) != 255) continue;
      const Box b = boxOf(m.mapRect(op.fill.rect));
      if (areaOf(b) > areaOf(best)) best = b;
    }
    return best;
  }

  void note(const DisplayObject& o, Box area, const Matrix& m, const ColorTransform& ct, Digest& d) {
    const Box cover = cover_.cut(clip_);
    cover_ = {};
    if (area.empty()) return;
    // A pixel of slack for the rounding of each kind of art.
    Box b = Box{area.x0 - 2, area.y0 - 2, area.x1 + 2, area.y1 + 2}.cut(clip_);
    if (b.empty()) return;
    d.add(m);
    d.add(ct);
    for (int v : {clip_.x0, clip_.y0, clip_.x1, clip_.y1}) d.add(static_cast<uint64_t>(static_cast<uint32_t>(v)));
    SoftwareRasterizer::Piece piece{&o, m, ct, clip_.x0, clip_.y0, clip_.x1, clip_.y1, b.x0, b.y0, b.x1, b.y1, d.value()};
    if (!cover.empty()) {
      piece.coverX0 = cover.x0, piece.coverY0 = cover.y0, piece.coverX1 = cover.x1, piece.coverY1 = cover.y1;
    }
    pieces_->push_back(piece);
  }

  Box noteGraphics(const Graphics& g, const Matrix& m, Digest& d) {
    Box all;
    for (const auto& op : g.ops()) {
      if (op.kind == Graphics::Op::Kind::Fill) {
        d.add(uint64_t{1});
        d.add(op.fill.rect);
        d.add(static_cast<uint64_t>(op.fill.color));
        d.add(op.fill.alpha);
        all = united(all, boxOf(m.mapRect(op.fill.rect)));
      } else {
        d.add(uint64_t{2});
        for (double v : {op.line.from.x, op.line.from.y, op.line.to.x, op.line.to.y, op.line.thickness, op.line.alpha})
          d.add(v);
        d.add(static_cast<uint64_t>(op.line.color));
        all = united(all, boxOf(lineArea(op.line.from, op.line.to, op.line.thickness, m)));
      }
    }
    return all;
  }

  Box noteLook(const DisplayObject& o, std::optional<Rect> area, const Matrix& m, Digest& d) {
    const Symbol* s = o.symbol();
    if (!s) return {};
    if (!area) area = s->bounds;
    if (!area || area->empty()) return {};
    const PlaceholderLook& look = s->look;
    d.add(*area);
    d.add(look.color);
    d.add(look.alpha);
    d.add(look.border);
    d.add(look.caption);
    d.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(look.pictureData.get())));
    return boxOf(m.mapRect(*area));
  }

  void noteText(const TextField& t, const Matrix& m, const ColorTransform& ct, Digest& d) {
    d.add(uint64_t{13});
    Rect box{0, 0, t.boxWidth(), t.boxHeight()};
    d.add(box);
    d.add(t.background() ? std::optional<uint32_t>(t.backgroundColor()) : std::nullopt);
    d.add(t.border() ? std::optional<uint32_t>(t.borderColor()) : std::nullopt);
    const TextFormat& f = t.defaultTextFormat();
    d.add(f.size);
    d.add(static_cast<uint64_t>(f.color) << 1 | (f.bold ? 1 : 0));
    d.add(f.align);
    for (const auto& runs : t.lines()) {
      d.add(uint64_t{3});
      for (const auto& run : runs) {
        d.add(run.text);
        d.add(run.color);
        d.add(static_cast<uint64_t>(run.bold));
      }
    }
    note(t, boxOf(m.mapRect(box)), m, ct, d);
  }

  // The placeholder look of a library symbol over `area`: the fill (when
  // `fill`), the picture, the border and the caption.
  void look(const DisplayObject& o, std::optional<Rect> area, const Matrix& m, const ColorTransform& ct, bool fill) {
    const Symbol* s = o.symbol();
    if (!s) return;
    if (!area) area = s->bounds;
    if (!area || area->empty()) return;
    const PlaceholderLook& look = s->look;
    if (fill && look.color) fillRect(*area, argbOf(*look.color, look.alpha, ct), m);
    if (const auto& picture = look.pictureData; picture && picture->width() > 0 && picture->height() > 0) {
      const Matrix place = Matrix::scaling(area->width / picture->width(), area->height / picture->height())
                               .concat(Matrix::translation(area->x, area->y))
                               .concat(m);
      Rect clip{static_cast<double>(clip_.x0), static_cast<double>(clip_.y0), static_cast<double>(clip_.x1 - clip_.x0),
                static_cast<double>(clip_.y1 - clip_.y0)};
      target_->draw(*picture, place, ct, blend_, &clip, true);
    }
    if (look.border) outline(*area, 1, argbOf(*look.border, 1, ct), m);
    if (!look.caption.empty()) {
      double size = std::clamp(area->height * 0.4, 8.0, 20.0);
      uint32_t colour = 0x000000;
      if (look.color) {
        uint32_t c = *look.color;
        double lum = 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
        if (lum < 128) colour = 0xFFFFFF;
      }
      std::vector<TextRun> line{TextRun{look.caption, colour, false}};
      double width = lineWidth(line, size, false);
      double y = area->y + (area->height - TextMetrics::instance().lineHeight(size, false)) / 2;
      textLine(line, area->x + (area->width - width) / 2, y, size, false, colour, m, ct, *area);
    }
  }

  void graphics(const Graphics& g, const Matrix& m, const ColorTransform& ct) {
    for (const auto& op : g.ops()) {
      if (op.kind == Graphics::Op::Kind::Fill) {
        if (op.fill.alpha > 0) fillRect(op.fill.rect, argbOf(op.fill.color, op.fill.alpha, ct), m);
      } else if (op.line.alpha > 0) {
        line(op.line.from, op.line.to, op.line.thickness, argbOf(op.line.color, op.line.alpha, ct), m);
      }
    }
  }

  void fillRect(const Rect& r, uint32_t argb, const Matrix& m) {
    if (pixel::alpha(argb) == 0 || r.empty()) return;
    if (axisAligned(m)) {
      Box b = boxOf(m.mapRect(r)).cut(clip_);
      if (b.empty()) return;
      if (blend_ == BlendMode::Normal && pixel::alpha(argb) == 255) {
        // Solid: the colour replaces what lies below (the rows of a
        // border's sides are a pixel or two long).
        const uint32_t solid = opaque_ ? argb | 0xFF000000 : argb;
        for (int y = b.y0; y < b.y1; ++y) {
          uint32_t* row = px_ + static_cast<size_t>(y) * w_;
          std::fill(row + b.x0, row + b.x1, solid);
        }
        return;
      }
      for (int y = b.y0; y < b.y1; ++y)
        pixel::blendRow(px_ + static_cast<size_t>(y) * w_ + b.x0, b.x1 - b.x0, argb, blend_, opaque_);
      return;
    }
    Matrix inv = m.inverted();
    Box b = boxOf(m.mapRect(r)).cut(clip_);
    const pixel::SpanAxis across(inv.a), down(inv.b);
    for (int y = b.y0; y < b.y1; ++y) {
      Point q = inv.apply({0.5, y + 0.5});
      int x0 = b.x0, x1 = b.x1;
      across.narrow(q.x, r.x, r.right(), x0, x1);
      down.narrow(q.y, r.y, r.bottom(), x0, x1);
      // The pixels of a row whose centres map into `r` are one run (each
      // bound is crossed once along the row): find its ends, then fill it.
      auto inside = [&](int x) {
        double qx = q.x + x * inv.a, qy = q.y + x * inv.b;
        return qx >= r.x && qx < r.right() && qy >= r.y && qy < r.bottom();
      };
      while (x0 < x1 && !inside(x0)) ++x0;
      while (x1 > x0 && !inside(x1 - 1)) --x1;
      if (x0 < x1) pixel::blendRow(px_ + static_cast<size_t>(y) * w_ + x0, x1 - x0, argb, blend_, opaque_);
    }
  }

  void outline(const Rect& r, double thickness, uint32_t argb, const Matrix& m) {
    double t = thickness / std::max(scaleOf(m), 1e-9);
    fillRect({r.x, r.y, r.width, t}, argb, m);
    fillRect({r.x, r.bottom() - t, r.width, t}, argb, m);
    fillRect({r.x, r.y + t, t, r.height - 2 * t}, argb, m);
    fillRect({r.right() - t, r.y + t, t, r.height - 2 * t}, argb, m);
  }

  // A stroke with round ends; thickness 0 is a hairline of one pixel.
  // The target area a stroke can cover.
  static Rect lineArea(Point from, Point to, double thickness, const Matrix& m) {
    Point a = m.apply(from), b = m.apply(to);
    double half = std::max(0.5, thickness * scaleOf(m) / 2);
    return {std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(a.x - b.x) + 2 * half,
            std::abs(a.y - b.y) + 2 * half};
  }

  void line(Point from, Point to, double thickness, uint32_t argb, const Matrix& m) {
    Point a = m.apply(from), b = m.apply(to);
    double half = std::max(0.5, thickness * scaleOf(m) / 2);
    Box box = boxOf(lineArea(from, to, thickness, m)).cut(clip_);
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double len = std::sqrt(len2);
    // A pixel is drawn when the squared distance of its centre from the
    // stroke, the stroke's parameter taken as (p · d) / len2, is within
    // half². Worked out with the reciprocal of len2 instead, the distance
    // moves by a few units in the last place of numbers the size of
    // `extent`²; where it lies that near the edge the quotient decides.
    const double perLen2 = len2 > 0 ? 1 / len2 : 0;
    const double extent = std::abs(dx) + std::abs(dy) + 2 * half + 2;
    const double nearEdge = 1e-6 * (extent * extent + 1);
    const double slope = std::abs(dy) > 1e-9 ? dx / dy : 0;
    const double reach = std::abs(dy) > 1e-9 ? half * len / std::abs(dy) + half + 2 : 0;
    for (int y = box.y0; y < box.y1; ++y) {
      double cy = y + 0.5;
      int x0 = box.x0, x1 = box.x1;
      if (std::abs(dy) > 1e-9) {
        // Only pixels near the line's crossing of this row can lie within
        // `half` of it (each is then tested, so a pixel more or less of
        // window changes nothing).
        const double cross = a.x + (cy - a.y) * slope;
        const double lo = cross - reach, hi = cross + reach;
        x0 = std::max(x0, static_cast<int>(std::clamp(lo, -1e9, 1e9)) - 1);
        x1 = std::min(x1, static_cast<int>(std::clamp(hi, -1e9, 1e9)) + 2);
      }
      for (int x = x0; x < x1; ++x) {
        double px = x + 0.5 - a.x, py = cy - a.y;
        double t = len2 > 0 ? std::clamp((px * dx + py * dy) * perLen2, 0.0, 1.0) : 0;
        double ex = px - t * dx, ey = py - t * dy;
        double d2 = ex * ex + ey * ey;
        if (std::abs(d2 - half * half) <= nearEdge) {
          t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
          ex = px - t * dx, ey = py - t * dy;
          d2 = ex * ex + ey * ey;
        }
        if (d2 <= half * half) put(x, y, argb);
      }
    }
  }

  static int pixelSize(double size, const Matrix& m) {
    return std::clamp(static_cast<int>(std::lround(size * scaleOf(m))), 1, 512);
  }

  static double lineWidth(const std::vector<TextRun>& runs, double size, bool bold) {
    double w = 0;
    for (const auto& r : runs) w += TextMetrics::instance().lineWidth(r.text, size, bold || r.bold);
    return w;
  }

  void textField(const TextField& t, const Matrix& m, const ColorTransform& ct) {
    Rect box{0, 0, t.boxWidth(), t.boxHeight()};
    if (t.background()) fillRect(box, argbOf(t.backgroundColor(), 1, ct), m);
    if (t.border()) outline(box, 1, argbOf(t.borderColor(), 1, ct), m);
    const TextFormat& f = t.defaultTextFormat();
    double lh = TextMetrics::instance().lineHeight(f.size, f.bold);
    double y = kGutter;
    for (const auto& runs : t.lines()) {
      if (y >= box.height) break;
      double w = lineWidth(runs, f.size, f.bold);
      double x = kGutter;
      if (f.align == "center") x = (box.width - w) / 2;
      else if (f.align == "right") x = box.width - kGutter - w;
      textLine(runs, x, y, f.size, f.bold, f.color, m, ct, box);
      y += lh;
    }
  }

  // One line of runs with its top-left at (x, y) in local units, clipped to
  // `area` (local).
  void textLine(const std::vector<TextRun>& runs, double x, double y, double size, bool bold, uint32_t colour,
                const Matrix& m, const ColorTransform& ct, const Rect& area) {
    Box saved = clip_;
    clip_ = clip_.cut(boxOf(m.mapRect(area)));
    if (clip_.empty()) {
      clip_ = saved;
      return;
    }
    int px = pixelSize(size, m);
    double k = px / size;  // glyph pixels per local unit
    GlyphCache& cache = GlyphCache::instance();
    double pen = x;
    for (const auto& run : runs) {
      bool b = bold || run.bold;
      double baseline = y + cache.ascent(px, b) / k;
      uint32_t argb = argbOf(run.color.value_or(colour), 1, ct);
      const std::string& s = run.text;
      for (size_t i = 0; i < s.size();) {
        char32_t cp = decodeUtf8(s, i);
        if (cp == '\n' || cp == '\r') continue;
        const GlyphCache::Glyph& g = cache.glyph(cp, px, b);
        if (g.width > 0 && g.height > 0) glyph(g, pen + g.left / k, baseline - g.top / k, k, argb, m);
        pen += g.advance / k;
      }
    }
    clip_ = saved;
  }

  // A glyph's coverage with its top-left at local (x, y), `k` glyph pixels
  // per local unit.
  void glyph(const GlyphCache::Glyph& g, double x, double y, double k, uint32_t argb, const Matrix& m) {
    Matrix gm = Matrix::scaling(1 / k, 1 / k).concat(Matrix::translation(x, y)).concat(m);
    uint32_t alpha = pixel::alpha(argb);
    auto paint = [&](int tx, int ty, uint8_t cov) {
      if (cov == 0) return;
      uint32_t a = alpha * cov / 255;
      put(tx, ty, (argb & 0xFFFFFF) | a << 24);
    };
    if (axisAligned(gm) && std::abs(gm.a - 1) < 1e-6 && std::abs(gm.d - 1) < 1e-6) {
      // One glyph pixel per target pixel: copy the coverage at a whole-pixel offset.
      int ox = static_cast<int>(std::lround(gm.tx)), oy = static_cast<int>(std::lround(gm.ty));
      Box b = Box{ox, oy, ox + g.width, oy + g.height}.cut(clip_);
      if (blend_ == BlendMode::Normal && opaque_) {
        // Into an opaque picture: what `paint` does, without asking for
        // the blend on every pixel.
        for (int ty = b.y0; ty < b.y1; ++ty) {
          const uint8_t* row = g.coverage.data() + static_cast<size_t>(ty - oy) * g.width;
          pixel::coverageOverOpaqueRow(px_ + static_cast<size_t>(ty) * w_ + b.x0, row + (b.x0 - ox), b.x1 - b.x0,
                                       argb);
        }
        return;
      }
      for (int ty = b.y0; ty < b.y1; ++ty) {
        const uint8_t* row = g.coverage.data() + static_cast<size_t>(ty - oy) * g.width;
        for (int tx = b.x0; tx < b.x1; ++tx) paint(tx, ty, row[tx - ox]);
      }
      return;
    }
    Matrix inv = gm.inverted();
    Box b = boxOf(gm.mapRect({0, 0, static_cast<double>(g.width), static_cast<double>(g.height)})).cut(clip_);
    for (int ty = b.y0; ty < b.y1; ++ty)
      for (int tx = b.x0; tx < b.x1; ++tx) {
        Point q = inv.apply({tx + 0.5, ty + 0.5});
        if (q.x < 0 || q.y < 0 || q.x >= g.width || q.y >= g.height) continue;
        paint(tx, ty, g.coverage[static_cast<size_t>(q.y) * g.width + static_cast<size_t>(q.x)]);
      }
  }

  BitmapData* target_ = nullptr;  // null while listing pieces
  uint32_t* px_ = nullptr;
  int w_;
  bool opaque_;
  Box clip_;
  using Turn = SoftwareRasterizer::Turn;
  Turn turn_;
  BlendMode blend_;
  bool smoothing_;
  Point centre_;
  std::unordered_set<const DisplayObject*> masks_;
  ArtKinds kinds_;
  std::vector<SoftwareRasterizer::Piece>* pieces_ = nullptr;  // set while listing pieces
  std::unordered_map<const BitmapData*, Picture> pictures_;  // once per picture
  bool digests_ = true;  // whether pieces carry digests
  Box cover_;            // the opaque area of the piece being noted
};

}  // namespace

double SoftwareRasterizer::focalLength() { return (kStageWidth / 2) / std::tan(0.5 * std::numbers::pi / 180); }

namespace {
// The scale a turn from `before` to `after` degrees gives, relative to the
// scale the ancestors already gave (their cosine); the plain cosine where
// the ancestors left nothing to scale.
double relativeCosine(double before, double after) {
  const double b = std::cos(before * std::numbers::pi / 180), a = std::cos(after * std::numbers::pi / 180);
  return std::abs(b) < 1e-9 ? a : a / b;
}
}  // namespace

std::optional<Matrix> SoftwareRasterizer::drawnMatrix(const DisplayObject& o, const Matrix& parent, Turn& turn,
                                                      Point origin) {
  Matrix local = o.matrix();
  // A turn adds to the turns of the ancestors: a child turned back by its
  // parent's tilt stands upright again.
  if (o.rotationX() != 0 || o.rotationY() != 0) {
    const Turn turned{turn.x + o.rotationX(), turn.y + o.rotationY()};
    local = Matrix::scaling(relativeCosine(turn.y, turned.y), relativeCosine(turn.x, turned.x)).concat(local);
    turn = turned;
  }
  Matrix m = local.concat(parent);
  if (o.z() == 0) return m;
  const double f = focalLength();
  if (f + o.z() <= 0) return std::nullopt;  // at or behind the eye
  const double s = f / (f + o.z());
  return m.concat(Matrix::translation(-origin.x, -origin.y))
      .concat(Matrix::scaling(s, s))
      .concat(Matrix::translation(origin.x, origin.y));
}

void SoftwareRasterizer::draw(const DisplayObject& object, BitmapData& target, const Matrix& matrix,
                              const ColorTransform& colour, BlendMode blend, const Rect* clip, bool smoothing) {
  if (!finite(matrix)) return;
  Box all{0, 0, target.width(), target.height()};
  if (clip) all = all.cut(boxOf(*clip));
  if (all.empty()) return;
  Painter p(target, all, blend, smoothing, matrix.apply({0, 0}));
  p.root(object, matrix, colour);
}

std::vector<SoftwareRasterizer::Piece> SoftwareRasterizer::pieces(const DisplayObject& object, int width, int height,
                                                                  bool opaque, const Matrix& matrix,
                                                                  const ColorTransform& colour, BlendMode blend,
                                                                  bool smoothing, bool withDigests) {
  std::vector<Piece> out;
  if (!finite(matrix) || width <= 0 || height <= 0) return out;
  Painter p(out, Box{0, 0, width, height}, blend, smoothing, matrix.apply({0, 0}), opaque, withDigests);
  p.root(object, matrix, colour);
  return out;
}

void SoftwareRasterizer::paint(const std::vector<Piece>& pieces, BitmapData& target, const Rect& area, BlendMode blend,
                               bool smoothing) {
  Box box = boxOf(area).cut(Box{0, 0, target.width(), target.height()});
  if (box.empty()) return;
  // Opaque pieces large enough to hide others: a piece painted before one
  // of them, inside its opaque area, would be painted over entirely.
  constexpr int64_t kLargeCover = 96 * 96;
  std::vector<std::pair<size_t, Box>> covers;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    Box cover = Box{piece.coverX0, piece.coverY0, piece.coverX1, piece.coverY1}.cut(box);
    if (!cover.empty() && int64_t{cover.x1 - cover.x0} * (cover.y1 - cover.y0) >= kLargeCover)
      covers.emplace_back(i, cover);
  }
  auto hidden = [&](size_t i, const Box& b) {
    for (auto it = covers.rbegin(); it != covers.rend() && it->first > i; ++it) {
      const Box& c = it->second;
      if (c.x0 <= b.x0 && c.y0 <= b.y0 && b.x1 <= c.x1 && b.y1 <= c.y1) return true;
    }
    return false;
  };
  Painter p(target, box, blend, smoothing, {});
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const Box b = Box{piece.x0, piece.y0, piece.x1, piece.y1}.cut(box);
    if (!b.empty() && !hidden(i, b)) p.repaint(piece, box);
  }
}

}  // namespace platform
