#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.h"
#include "platform/display/Symbol.h"

namespace platform {

class BitmapData;
class DisplayObject;

// The symbol library: the stand-in for the editor's assets. Manifests
// (assets/library/*.json) describe each symbol the code creates by name;
// C++ timeline classes are bound to symbol names and are constructed with
// the symbol. Names resolve only through the loaded symbols, never as paths
// or code.
//
// Manifest format (one JSON object per file):
//   { "symbols": { "<name>": {
//       "kind": "movieclip" | "sprite" | "button" | "text" | "shape" | "bitmap",
//       "bounds": [x, y, width, height],            nominal area (optional)
//       "frameBounds": [{"frames": [first, last], "bounds": [x, y, w, h]}],
//       "frames": n,                                 movie clips (default 1)
//       "labels": {"<label>": frame, ...},
//       "look": {"color": "#RRGGBB", "alpha": a, "border": "#RRGGBB", "caption": "...",
//                "picture": "<file>.png"},           a picture of the art folder
//       "text": "...", "html": bool, "input": bool, "selectable": bool,
//       "multiline": bool, "wordWrap": bool,
//       "format": {"font": "...", "size": n, "color": "#RRGGBB", "bold": bool, "align": "left"},
//       "children": [ { "name": "...",
//           "symbol": "<name>"  or  "kind": "<kind>" with the symbol fields above inline,
//           "x": n, "y": n, "width": n, "height": n, "alpha": a, "visible": bool,
//           "span": [first, last]  (movie clip parents; default all frames),
//           "params": { "<editor parameter>": value, ... } } ] } } }
//
// A look's picture is a PNG file of the folder's "art" sub-folder, drawn
// stretched over the symbol's area above its fill; a folder's pictures are
// read with its manifests, and a manifest loaded as text finds the pictures
// of the folders loaded before.
//
// Every load checks the whole library and fails with one platform::Error
// that lists each problem, naming the file, the symbol and the field: a
// syntax error, an unknown kind, a duplicate symbol, a child naming a missing
// symbol or picture, a label or span past the last frame, a picture that does
// not decode. Nothing of a failed load is kept.
//
// A library must outlive the objects made from it (clips build their span
// children through it); the application's library lives as long as the process.
class Library {
 public:
  using Factory = std::function<std::shared_ptr<DisplayObject>(std::shared_ptr<const Symbol>)>;

  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // The library the application loads at start.
  static Library& instance();

  // Loads every *.json file of a folder (in name order).
  void loadDirectory(const std::filesystem::path& dir);
  // Loads the folder as loadDirectory(dir) does, an empty library through a
  // checked copy of the load (LibraryCopy) in `copyFile`: the symbols come
  // from the copy when it belongs to the folder as it is now; otherwise the
  // manifests are read and, when they load, a new copy replaces the file.
  // A copy that cannot be read or written is noted in the debug log and
  // changes nothing else.
  void loadDirectory(const std::filesystem::path& dir, const std::filesystem::path& copyFile);
  void loadFile(const std::filesystem::path& file);
  // Loads manifest text under a file name (for messages).
  void loadText(const std::string& fileName, std::string_view json);

  // Binds a C++ timeline class to a symbol name; T is constructed with the
  // symbol's handle. The symbol itself may be loaded before or after.
  template <class T>
  void bind(const std::string& name) {
    bindFactory(name, [](std::shared_ptr<const Symbol> s) { return std::make_shared<T>(std::move(s)); });
  }
  void bindFactory(const std::string& name, Factory factory);
  bool isBound(std::string_view name) const;
  // Forgets every symbol, picture and bound class: the library as it was made.
  // Objects made before keep the symbols they were made from.
  void clear();

  bool has(std::string_view name) const;
  // Throws platform::Error for a name no symbol bears.
  const Symbol& symbol(std::string_view name) const;
  std::shared_ptr<const Symbol> symbolHandle(std::string_view name) const;
  std::vector<std::string> names() const;

  // A new instance of the symbol, of its bound class or of its kind's class.
  // Throws platform::Error for an unknown name.
  std::shared_ptr<DisplayObject> create(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> createAs(std::string_view name) const {
    auto o = std::dynamic_pointer_cast<T>(create(name));
    if (!o) throw Error("library: symbol \"" + std::string(name) + "\" is not of the kind asked for");
    return o;
  }
  // An instance of a symbol handle (inline child symbols included).
  std::shared_ptr<DisplayObject> instantiate(const std::shared_ptr<const Symbol>& symbol) const;
  // A child of a symbol, built and set up as its definition says (name,
  // position, size, alpha, visibility), not yet added to a parent.
  std::shared_ptr<DisplayObject> createChild(const ChildDef& def) const;

 private:
  using Pictures = std::map<std::string, std::shared_ptr<const BitmapData>, std::less<>>;
  // Loads manifest texts with the pictures of their folder; `problems` are
  // those met before (a picture that does not decode), reported with the load's.
  void loadTexts(const std::vector<std::pair<std::string, std::string>>& texts, Pictures pictures = {},
                 std::vector<std::string> problems = {});

  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
  Pictures pictures_;
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
