#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qwd {

// A downloaded animation: passive data in our own format, never code. The
// file is UTF-8 JSON:
//
//   {"format": "cardrpg-animation", "version": 1, "root": <node>}
//
// where a node is a record with
//   "name"      text (the instance name; may be empty)
//   "kind"      "movie", "sprite", "shape" or "text"
//   "frames"    whole number >= 1 (movies; 1 for other kinds)
//   "labels"    record from label to a frame number within 1..frames
//   "from","to" the frame span of the parent in which it is placed (optional)
//   "x","y","width","height"  numbers (optional, 0 by default)
//   "look"      {"color": "#RRGGBB", "caption": text}, the placeholder look
//   "children"  list of nodes
// The root must hold a child "main" that is a movie. Any other key, kind or
// type, and files past the size limits, are refused when loaded.
class AnimationData {
 public:
  struct Node {
    std::string name;
    std::string kind;
    int frames = 1;
    std::map<std::string, int> labels;
    int from = 1;
    int to = 0;  // 0: to the parent's last frame
    double x = 0, y = 0, width = 0, height = 0;
    uint32_t color = 0x808080;
    std::string caption;
    std::vector<std::shared_ptr<const Node>> children;

    // The child called `name`, or null.
    std::shared_ptr<const Node> child(const std::string& name) const;
  };

  static constexpr const char* kFormat = "cardrpg-animation";
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxNodes = 20000;
  static constexpr int kMaxFrames = 100000;

  // Reads and checks the bytes of an animation file. Throws platform::Error
  // naming the first fault.
  static AnimationData parse(const std::vector<uint8_t>& bytes);

  const std::shared_ptr<const Node>& root() const { return root_; }
  // The root's child "main" (always present in a loaded animation).
  const std::shared_ptr<const Node>& main() const { return main_; }

 private:
  std::shared_ptr<const Node> root_;
  std::shared_ptr<const Node> main_;
};

}  // namespace qwd
