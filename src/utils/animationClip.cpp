/*
 * Walks an animation file's node tree depth first, builds a matching tree of symbols and wraps the
 * root in a new movie clip. build starts at the data's main movie, and symbolOf recurses into the
 * children, handing each one the dotted path that becomes its name. All symbols of the tree hold
 * the same raw library pointer.
 */
#include "utils/animationClip.h"

#include "platform/display/Symbol.h"

namespace qwd {

namespace {

// The prefix of every symbol made from a file; library names never hold "<".
constexpr const char* kPrefix = "<animation>";

const char* kindOf(const std::string& nodeKind) {
  if (nodeKind == "movie") return "movieclip";
  if (nodeKind == "sprite") return "sprite";
  if (nodeKind == "text") return "text";
  return "shape";
}

std::shared_ptr<const platform::Symbol> symbolOf(const AnimationData::Node& node, const std::string& path,
                                                 const platform::Library& library) {
  auto s = std::make_shared<platform::Symbol>();
  s->name = path;
  s->file = "animation";
  s->kind = kindOf(node.kind);
  // Only a movie keeps its frame count; a node of any other kind gets 1, whatever its data says.
  s->frames = node.kind == "movie" ? node.frames : 1;
  for (const auto& [label, frame] : node.labels) s->labels.push_back({label, frame});
  std::sort(s->labels.begin(), s->labels.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
  if (node.width > 0 || node.height > 0) s->bounds = platform::Rect{0, 0, node.width, node.height};
  s->look.color = node.color;
  s->look.caption = node.caption;
  if (s->kind == std::string("text")) s->text = node.caption;
  s->library = &library;
  int i = 0;
  for (const auto& c : node.children) {
    platform::ChildDef def;
    def.name = c->name;
    // A child without a name takes "#" and its index among all its siblings, so a nameless third
    // child of the main movie becomes "<animation>main.#2".
    def.symbol = symbolOf(*c, path + "." + (c->name.empty() ? "#" + std::to_string(i) : c->name), library);
    def.x = c->x;
    def.y = c->y;
    def.firstFrame = c->from;
    def.lastFrame = c->to;
    s->children.push_back(std::move(def));
    ++i;
  }
  return s;
}

}  // namespace

std::shared_ptr<platform::MovieClip> animationClip::build(const AnimationData& data,
                                                          const platform::Library& library) {
  auto symbol = symbolOf(*data.main(), std::string(kPrefix) + "main", library);
  return std::make_shared<platform::MovieClip>(symbol);
}

}  // namespace qwd
