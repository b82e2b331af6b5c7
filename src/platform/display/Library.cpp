/*
 * Turns manifests and art pictures into linked symbols, and symbols into display objects. A load
 * reads its files first, stages the new symbols apart from the loaded ones, resolves children and
 * pictures across files, and moves the result into the library's maps only when no problem was
 * found. A folder load into an empty library can take its symbols from a copy whose key matches
 * the files just read, and falls back to the manifests otherwise. Creation goes through a symbol
 * handle: a bound factory comes first, then the class for the symbol's kind.
 */
#include "platform/display/Library.h"

#include <algorithm>
#include <exception>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Parallel.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/LibraryCopy.h"
#include "platform/display/ManifestReader.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/media/ImageDecoder.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileReader.h"

namespace platform {

namespace {

// A bitmap symbol stands for a picture: bitmap data of the symbol's size
// filled with its placeholder colour (transparent without one).
// A picture look fills it with the picture, stretched to the symbol's size.
std::shared_ptr<DisplayObject> makeBitmap(const std::shared_ptr<const Symbol>& symbol) {
  // A symbol without bounds gets an empty area at the origin, which the clamp below turns into a 1
  // × 1 bitmap.
  Rect b = symbol->bounds.value_or(Rect{});
  // A side past the largest bitmap is refused by the bitmap data; it is
  // clamped first so that the conversion to a whole number stays defined.
  auto side = [](double v) { return static_cast<int>(std::clamp(std::ceil(v), 1.0, BitmapData::kMaxSide + 1.0)); };
  int w = side(b.width);
  int h = side(b.height);
  uint32_t argb = 0;
  if (symbol->look.color) {
    // Adding 0.5 rounds to the nearest step: alpha 0.5 gives 128, which goes into the top byte
    // above the colour.
    auto a = static_cast<uint32_t>(std::clamp(symbol->look.alpha, 0.0, 1.0) * 255 + 0.5);
    argb = a << 24 | *symbol->look.color;
  }
  auto data = std::make_shared<BitmapData>(w, h, true, argb);
  // The two scales are independent, so proportions may change: a 50 × 20 picture on a 100 × 100
  // symbol is scaled by 2 across and 5 down. An empty picture is skipped, which also avoids
  // dividing by zero.
  if (const auto& picture = symbol->look.pictureData; picture && picture->width() > 0 && picture->height() > 0)
    data->draw(*picture, Matrix::scaling(double(w) / picture->width(), double(h) / picture->height()), {},
               BlendMode::Normal, nullptr, true);
  auto bitmap = std::make_shared<Bitmap>(std::move(data));
  bitmap->setPosition(b.x, b.y);
  return bitmap;
}

std::string readFileText(const std::filesystem::path& file) {
  // A file that does not open and one that fails while being read both end in the same error,
  // which names the path.
  try {
    if (auto in = FileReader::open(file)) return in->readRest<std::string>();
  } catch (const Error&) {
  }
  throw Error("library: cannot read " + file.string());
}

}  // namespace

// Made on the first call; the language guarantees this happens once even when threads call it
// together.
Library& Library::instance() {
  static Library library;
  return library;
}

namespace {

std::vector<std::filesystem::path> manifestFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  // With the error code overload, a path that cannot be examined also counts as no folder and
  // gives the library's own error instead of a filesystem exception.
  if (!std::filesystem::is_directory(dir, ec)) throw Error("library: no manifest folder " + dir.string());
  return LibraryCopy::manifestsOf(dir);
}

std::vector<std::pair<std::string, std::string>> manifestTexts(const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::string, std::string>> texts;
  texts.reserve(files.size());
  for (const auto& f : files) texts.emplace_back(f.filename().string(), readFileText(f));
  return texts;
}

// The pictures of a folder's "art" sub-folder (none when it has none), with
// their files ("art/" and the name, and the bytes) for the copy's key.
struct Art {
  std::map<std::string, std::shared_ptr<const BitmapData>, std::less<>> pictures;
  std::vector<std::pair<std::string, std::string>> files;
  // Undecodable pictures are gathered here instead of thrown, so the load can report them along
  // with the manifests' problems.
  std::vector<std::string> problems;
};

Art readArt(const std::filesystem::path& dir) {
  Art art;
  std::error_code ec;
  const std::filesystem::path folder = dir / "art";
  if (!std::filesystem::is_directory(folder, ec)) return art;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
  // Directory iteration has no set order, and the list of files goes into the copy's key, so it
  // must come out the same for an unchanged folder.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = f.filename().string();
    std::string bytes = readFileText(f);
    auto data = std::make_shared<BitmapData>(
        ImageDecoder::decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, name));
    if (data->width() == 0 || data->height() == 0)
      art.problems.push_back("library: art/" + name + ": not a PNG picture");
    else
      art.pictures.emplace(name, std::move(data));
    // The bytes are moved only now because the decoder read from them above. A picture that failed
    // is listed too.
    art.files.emplace_back("art/" + name, std::move(bytes));
  }
  return art;
}

// Links each look's picture through `find`; the problems name each picture
// `find` does not know.
template <class Find>
std::vector<std::string> linkPictures(const std::vector<Symbol*>& symbols, Find find) {
  std::vector<std::string> problems;
  for (Symbol* s : symbols) {
    if (s->look.picture.empty()) continue;
    s->look.pictureData = find(s->look.picture);
    if (!s->look.pictureData) {
      // A nested symbol's name starts with its top symbol's and a dot: "menu.icon" is reported as
      // symbol "menu", field "icon.look.picture", and plain "menu" as field "look.picture".
      const std::string owner = s->name.substr(0, s->name.find('.'));
      const std::string field = (owner == s->name ? "" : s->name.substr(owner.size() + 1) + ".") + "look.picture";
      problems.push_back("library: " + s->file + ": symbol \"" + owner + "\": field \"" + field +
                         "\": no picture \"" + s->look.picture + "\" in the art folder");
    }
  }
  return problems;
}

}  // namespace

void Library::loadDirectory(const std::filesystem::path& dir) {
  const auto texts = manifestTexts(manifestFiles(dir));
  Art art = readArt(dir);
  loadTexts(texts, std::move(art.pictures), std::move(art.problems));
}

void Library::loadDirectory(const std::filesystem::path& dir, const std::filesystem::path& copyFile) {
  // All files are read first so that symbols may refer across files; the
  // load is all or nothing. The copy's key is of the very texts and
  // pictures read.
  const auto texts = manifestTexts(manifestFiles(dir));
  Art art = readArt(dir);
  // The copy route makes no check against symbols already loaded and reports no art problems, so
  // either case takes the full load.
  if (!symbols_.empty() || !art.problems.empty()) {
    loadTexts(texts, std::move(art.pictures), std::move(art.problems));
    return;
  }
  auto keyed = texts;
  // With the pictures in the key as well, changing a picture file outdates the copy just as
  // changing a manifest does.
  keyed.insert(keyed.end(), art.files.begin(), art.files.end());
  const std::string key = LibraryCopy::keyOf(keyed);
  try {
    if (auto bytes = AtomicFile::read(copyFile)) {
      if (auto copy = LibraryCopy::unpack(*bytes, key)) {
        std::vector<Symbol*> all;
        for (auto& s : copy->named) all.push_back(s.get());
        for (auto& s : copy->inlines) all.push_back(s.get());
        // Pictures are linked from the art folder just read, since the symbols' handles must point
        // to this load's pictures.
        const auto missing = linkPictures(all, [&](const std::string& name) -> std::shared_ptr<const BitmapData> {
          auto it = art.pictures.find(name);
          return it == art.pictures.end() ? nullptr : it->second;
        });
        // The library is untouched up to here, so a missing picture can simply fall through to the
        // full load, which reports it.
        if (missing.empty()) {
          // Inline symbols get no entry in the name map, but they need the library pointer just as
          // the named ones do.
          for (auto& s : copy->inlines) s->library = this;
          for (auto& s : copy->named) {
            s->library = this;
            symbols_[s->name] = s;
          }
          pictures_ = std::move(art.pictures);
          return;
        }
      }
    }
  } catch (const Error& e) {
    debugLine(std::string("library: copy not read: ") + e.what());
  }
  // Stands outside both try blocks, so a manifest error reaches the caller and no copy is written;
  // failing to write the copy is merely logged.
  loadTexts(texts, std::move(art.pictures));
  try {
    std::vector<std::shared_ptr<Symbol>> named;
    named.reserve(symbols_.size());
    for (const auto& [n, s] : symbols_) named.push_back(s);
    AtomicFile::write(copyFile, LibraryCopy::pack(key, named));
  } catch (const Error& e) {
    debugLine(std::string("library: copy not written: ") + e.what());
  }
}

void Library::loadFile(const std::filesystem::path& file) { loadText(file.filename().string(), readFileText(file)); }

// Brings no pictures of its own, so a look can only use those of folders loaded earlier.
void Library::loadText(const std::string& fileName, std::string_view text) {
  loadTexts({{fileName, std::string(text)}});
}

namespace {

// Reads every manifest, on several threads when there are several; the
// results stand in the order of `texts`.
std::vector<ManifestRead> readManifests(const std::vector<std::pair<std::string, std::string>>& texts) {
  // Both lists get their full size before the threads start, and each job writes only to the slots
  // of its own file, so the jobs need no lock between them.
  std::vector<ManifestRead> reads(texts.size());
  std::vector<std::exception_ptr> failures(texts.size());
  // The longest first, so that no long file starts last.
  std::vector<size_t> order(texts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sizes 5, 20 and 10 give the order 1, 2, 0; files of equal size keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return texts[a].second.size() > texts[b].second.size(); });
  // A failure is kept with its file, so that the one rethrown is the first
  // file's, whatever thread met it first.
  platform::runInParallel(
      order.size(),
      [&](size_t n) {
        const size_t i = order[n];
        try {
          reads[i] = ManifestReader::read(texts[i].first, texts[i].second);
        } catch (...) {
          // An exception must not leave the job, so it is carried back to the calling thread and
          // rethrown once the jobs are done.
          failures[i] = std::current_exception();
        }
      },
      platform::workerThreads());
  for (auto& f : failures)
    if (f) std::rethrow_exception(f);
  return reads;
}

}  // namespace

// Runs in stages: read, stage, link children, link pictures, look for cycles, then commit.
// Problems from the stages are collected instead of ending the load at the first one, so a single
// error can list them together. An exception from reading a manifest is the exception to this and
// ends the load at once.
void Library::loadTexts(const std::vector<std::pair<std::string, std::string>>& texts, Pictures pictures,
                        std::vector<std::string> problems) {
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> staged;
  std::vector<std::shared_ptr<Symbol>> inlineSymbols;

  std::vector<ManifestRead> reads = readManifests(texts);
  for (size_t f = 0; f < reads.size(); ++f) {
    const std::string& fileName = texts[f].first;
    ManifestRead& read = reads[f];
    problems.insert(problems.end(), read.leadProblems.begin(), read.leadProblems.end());
    for (auto& [s, own] : read.entries) {
      problems.insert(problems.end(), own.begin(), own.end());
      const std::string& name = s->name;
      const Symbol* before = nullptr;
      // Looks first among the symbols of earlier loads, then among those staged from other files;
      // `before` supplies the file named in the message.
      if (auto it = symbols_.find(name); it != symbols_.end()) before = it->second.get();
      else if (auto st = staged.find(name); st != staged.end() && st->second->file != fileName) before = st->second.get();
      if (before)
        problems.push_back("library: " + fileName + ": symbol \"" + name + "\": duplicate symbol: already defined in " +
                           before->file);
      else
        staged[name] = s;
    }
    inlineSymbols.insert(inlineSymbols.end(), read.inlineSymbols.begin(), read.inlineSymbols.end());
  }

  // References between symbols, across every file.
  auto lookup = [&](const std::string& name) -> std::shared_ptr<Symbol> {
    if (auto it = staged.find(name); it != staged.end()) return it->second;
    if (auto it = symbols_.find(name); it != symbols_.end()) return it->second;
    return nullptr;
  };
  // Inline symbols are not in `staged`, so this list is what lets linking, cleanup and commit
  // reach them too.
  std::vector<Symbol*> all;
  for (auto& [n, s] : staged) all.push_back(s.get());
  for (auto& s : inlineSymbols) all.push_back(s.get());
  for (Symbol* s : all) {
    for (size_t i = 0; i < s->children.size(); ++i) {
      ChildDef& c = s->children[i];
      if (c.symbolName.empty()) continue;
      auto target = lookup(c.symbolName);
      if (!target) {
        // For child 2 of "menu.panel" the message names symbol "menu" and field
        // "panel.children[2].symbol".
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
  {
    auto more = linkPictures(all, [&](const std::string& name) -> std::shared_ptr<const BitmapData> {
      // This load's pictures come before older ones of the same name.
      if (auto it = pictures.find(name); it != pictures.end()) return it->second;
      if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
      return nullptr;
    });
    problems.insert(problems.end(), more.begin(), more.end());
  }
  // A symbol that contains itself (through any chain) could never be built.
  std::map<const Symbol*, int> state;  // 1 visiting, 2 done
  // Walks depth first. Meeting a symbol still marked 1 means the path has come back to itself, as
  // in A, B, A; the mark 2 lets a child shared by several parents pass without being walked again.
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
    // A cycle returns early and leaves symbols marked 1, so the next start needs a fresh map.
    state.clear();
    if (cyclic(s.get()))
      problems.push_back("library: " + s->file + ": symbol \"" + n + "\": field \"children\": contains itself");
  }

  if (!problems.empty()) {
    std::string msg;
    for (const auto& l : problems) msg += (msg.empty() ? "" : "\n") + l;
    // Drop the references the staged symbols took, so nothing of them stays.
    for (Symbol* s : all) {
      // Symbols in a cycle hold shared handles to one another and would keep each other alive
      // after the throw.
      for (auto& c : s->children) c.symbol.reset();
      s->look.pictureData.reset();
    }
    throw Error(msg);
  }
  for (Symbol* s : all) s->library = this;
  for (auto& [n, s] : staged) symbols_[n] = s;
  // Only names the new pictures lack are taken over, so a new picture replaces an older one of the
  // same name. Symbols loaded earlier keep the picture they were linked to, as they hold their own
  // handle.
  pictures.merge(pictures_);
  pictures_ = std::move(pictures);
}

// Binding a name again replaces its factory. It is looked up when an object is built, so existing
// objects are unaffected.
void Library::bindFactory(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool Library::isBound(std::string_view name) const { return factories_.find(name) != factories_.end(); }

void Library::clear() {
  symbols_.clear();
  pictures_.clear();
  factories_.clear();
}

bool Library::has(std::string_view name) const { return symbols_.find(name) != symbols_.end(); }

// The reference does not keep the symbol alive; hold a symbolHandle() instead if it must outlast a
// clear().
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
  // The map is sorted, so the names come out in ascending order.
  for (const auto& [n, s] : symbols_) out.push_back(n);
  return out;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view name) const { return instantiate(symbolHandle(name)); }

std::shared_ptr<DisplayObject> Library::instantiate(const std::shared_ptr<const Symbol>& symbol) const {
  // The factory is found by the symbol's name and runs before the kind is looked at, so a bound
  // symbol never reaches the kind checks below.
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
  // The definition must already be linked, because building reads the symbol handle at once.
  auto c = instantiate(def.symbol);
  c->setName(def.name);
  c->setPosition(def.x, def.y);
  // Size is set only where the definition gives one; otherwise the child keeps the size it was
  // built with.
  if (def.width) c->setWidth(*def.width);
  if (def.height) c->setHeight(*def.height);
  c->setAlpha(def.alpha);
  c->setVisible(def.visible);
  return c;
}

}  // namespace platform
