/*
 * Writes symbols as text so that two readings can be compared as plain strings. symbolText writes
 * a symbol's own line and hands each child to childText, which calls symbolText again when the
 * child carries a symbol without a name. libraryText does this for each name in the library and
 * adds what ownersText finds wrong with the links, which is nothing when they all hold.
 */
#include "support/SymbolText.h"

#include "platform/display/BitmapData.h"

#include <sstream>

namespace testsupport {

namespace {

std::string childText(const platform::ChildDef& c) {
  std::ostringstream o;
  // 17 significant digits tell any two doubles apart; the stream's default of 6 would write
  // 0.1234567 and 0.1234568 alike.
  o.precision(17);
  o << "child " << c.name << " symbol=" << c.symbolName << " at " << c.x << "," << c.y << " w="
    << (c.width ? std::to_string(*c.width) : "-") << " h=" << (c.height ? std::to_string(*c.height) : "-")
    << " alpha=" << c.alpha << " visible=" << c.visible << " span=" << c.firstFrame << "-" << c.lastFrame
    << " params=" << platform::Value(c.params).toJson() << "\n";
  // Only a nameless symbol is written out in place. A named one is told by `symbol=` alone, so the
  // recursion does not follow named links.
  if (c.symbolName.empty() && c.symbol) o << "{ " << symbolText(*c.symbol) << "}\n";
  return o.str();
}

// Compares addresses, not contents: a child that names a symbol must share the very object the
// library returns for that name, and an equal copy is reported. Nameless symbols have no entry to
// compare with, so they are searched in turn.
void ownersText(const platform::Symbol& s, const platform::Library& library, std::string& out) {
  if (s.library != &library) out += "not of the library: " + s.name + "\n";
  for (const auto& c : s.children) {
    if (!c.symbol) out += "unlinked child " + c.name + " of " + s.name + "\n";
    else if (c.symbolName.empty()) ownersText(*c.symbol, library, out);
    else if (c.symbol.get() != &library.symbol(c.symbolName)) out += "child " + c.name + " of " + s.name + " names another symbol\n";
  }
}

}  // namespace

std::string symbolText(const platform::Symbol& s) {
  std::ostringstream o;
  o.precision(17);
  o << s.name << " (" << s.file << ") " << s.kind << " frames=" << s.frames;
  if (s.bounds) o << " bounds=" << s.bounds->x << "," << s.bounds->y << "," << s.bounds->width << "," << s.bounds->height;
  for (const auto& b : s.frameBounds)
    o << " frameBounds=" << b.first << "-" << b.last << ":" << b.bounds.x << "," << b.bounds.y << "," << b.bounds.width
      << "," << b.bounds.height;
  for (const auto& l : s.labels) o << " label " << l.name << "=" << l.frame;
  o << " look=" << (s.look.color ? std::to_string(*s.look.color) : "-") << "/" << s.look.alpha << "/"
    << (s.look.border ? std::to_string(*s.look.border) : "-") << "/" << s.look.caption;
  if (!s.look.picture.empty()) {
    // The picture linked, told by its size and its first pixel.
    o << " picture=" << s.look.picture;
    // A picture of zero width has no first pixel to read and shows 0 instead.
    if (const auto& p = s.look.pictureData)
      o << ":" << p->width() << "x" << p->height() << "/" << (p->width() > 0 ? p->getPixel32(0, 0) : 0);
    else
      o << ":unlinked";
  }
  // The five flags run together in this order, so 10010 means html and multiline.
  o << " text=" << s.text << " flags=" << s.html << s.input << s.selectable << s.multiline << s.wordWrap;
  o << " format=" << s.format.font << "/" << s.format.size << "/" << s.format.color << "/" << s.format.bold << "/"
    << s.format.align << "\n";
  for (const auto& c : s.children) o << childText(c);
  return o.str();
}

std::string libraryText(const platform::Library& library) {
  std::string out;
  for (const auto& name : library.names()) {
    const platform::Symbol& s = library.symbol(name);
    out += symbolText(s);
    ownersText(s, library, out);
  }
  return out;
}

}  // namespace testsupport
