/*
 * Turns the bytes of a news document into a feed in three steps. decode strips the byte-order mark
 * and settles the encoding, pugixml parses the text under that encoding, and read takes the Atom
 * or the RSS branch by the root's name. Elements are matched without their namespace prefix, so
 * the same helpers serve both formats. An absent title, link or image leaves its field empty,
 * while bytes that cannot be decoded or parsed end the read with platform::Error. No state is kept
 * between calls.
 */
#include "utils/FeedReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "models/io/ShiftJIS.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

enum class Bom { None, Utf8, Utf16LE, Utf16BE };

Bom bomOf(std::string_view b) {
  if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") return Bom::Utf8;
  if (b.size() >= 2 && b.substr(0, 2) == "\xFF\xFE") return Bom::Utf16LE;
  if (b.size() >= 2 && b.substr(0, 2) == "\xFE\xFF") return Bom::Utf16BE;
  return Bom::None;
}

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points past U+10FFFF.
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte and must lie inside the text: E3 81 at
    // the very end makes i + 2 equal to the size, so it is refused before s[i + k] could read past
    // the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The least code point each length may carry, indexed by the number of continuation bytes. C0
    // 80 decodes to 0, below the 0x80 of a two-byte form, so it is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Drops the namespace prefix: "media:thumbnail" gives "thumbnail", "rdf:RDF" gives "RDF". The view
// points into `name` and must not outlive the document that holds it.
std::string_view localName(const char* name) {
  std::string_view n(name);
  const size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The first match among the direct children, whatever its prefix; a null node when there is none,
// which textOf turns into empty text.
pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
  for (auto c : parent.children())
    if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
  return {};
}

// Every piece of text inside `node`, in document order (Atom's xhtml titles
// hold elements).
void collectText(pugi::xml_node node, std::string& out) {
  for (auto c : node.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    else if (c.type() == pugi::node_element) collectText(c, out);
  }
}

std::string textOf(pugi::xml_node node) {
  std::string out;
  if (node) collectText(node, out);
  return out;
}

bool isImage(pugi::xml_node n) { return std::string_view(n.attribute("type").value()).starts_with("image"); }

// An image named by an RSS enclosure, a media element or an image element.
std::string imageOf(pugi::xml_node item) {
  // Document order decides, not the kind of element. An enclosure or content must be typed as an
  // image, while a thumbnail needs only a url attribute; without that attribute the search goes
  // on.
  for (auto c : item.children()) {
    if (c.type() != pugi::node_element) continue;
    const auto name = localName(c.name());
    if (name == "enclosure" && isImage(c)) return c.attribute("url").value();
    if (name == "thumbnail" || (name == "content" && isImage(c))) {
      if (auto url = c.attribute("url")) return url.value();
    }
    if (name == "image") {
      if (auto url = child(c, "url")) return textOf(url);
    }
  }
  return {};
}

RssItem atomEntry(pugi::xml_node entry) {
  RssItem item;
  item.title = textOf(child(entry, "title"));
  std::string firstLink;
  for (auto c : entry.children()) {
    if (c.type() != pugi::node_element || localName(c.name()) != "link") continue;
    // A missing rel attribute reads as empty text and counts as "alternate", which is Atom's
    // default.
    const std::string_view rel = c.attribute("rel").value();
    if ((rel.empty() || rel == "alternate") && item.link.empty()) item.link = c.attribute("href").value();
    else if (rel == "enclosure" && isImage(c) && item.img.empty()) item.img = c.attribute("href").value();
    if (firstLink.empty()) firstLink = c.attribute("href").value();
  }
  // An entry with only, say, a "self" link still gets an address: the first one found, whatever
  // its rel.
  if (item.link.empty()) item.link = firstLink;
  if (item.img.empty()) item.img = imageOf(entry);
  auto content = child(entry, "content");
  // Presence decides, not text: an empty content element still keeps the summary out.
  item.CDATA = textOf(content ? content : child(entry, "summary"));
  return item;
}

RssItem rssItem(pugi::xml_node node) {
  RssItem item;
  item.title = textOf(child(node, "title"));
  item.link = textOf(child(node, "link"));
  item.img = imageOf(node);
  auto encoded = child(node, "encoded");
  item.CDATA = textOf(encoded ? encoded : child(node, "description"));
  return item;
}

// Returns the text without its mark and sets `encoding` to what pugixml must read it as. Shift_JIS
// is converted here and so leaves as UTF-8; UTF-16 is passed on unconverted for pugixml to decode.
std::string decode(std::string_view bytes, pugi::xml_encoding& encoding) {
  switch (bomOf(bytes)) {
    case Bom::Utf16LE:
      encoding = pugi::encoding_utf16_le;
      return std::string(bytes.substr(2));
    case Bom::Utf16BE:
      encoding = pugi::encoding_utf16_be;
      return std::string(bytes.substr(2));
    case Bom::Utf8:
      // Goes on to the UTF-8 check below the switch; with a mark present the first line is not
      // searched for Shift_JIS.
      bytes.remove_prefix(3);
      break;
    case Bom::None:
      if (FeedReader::namesShiftJIS(bytes)) {
        encoding = pugi::encoding_utf8;
        try {
          return ShiftJIS::toUTF8(bytes);
        } catch (const platform::Error& e) {
          throw platform::Error(std::string("news feed: ") + e.what());
        }
      }
      break;
  }
  if (!validUtf8(bytes)) throw platform::Error("news feed: the document is not UTF-8 text");
  encoding = pugi::encoding_utf8;
  return std::string(bytes);
}

}  // namespace

bool FeedReader::namesShiftJIS(std::string_view bytes) {
  // Without a line feed find gives npos, and substr then takes the whole document as the first
  // line.
  std::string first(bytes.substr(0, bytes.find('\n')));
  std::transform(first.begin(), first.end(), first.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return first.find("shift") != std::string::npos || first.find("sjis") != std::string::npos;
}

RssFeed FeedReader::read(std::string_view bytes, int64_t readAtMs) {
  pugi::xml_encoding encoding = pugi::encoding_utf8;
  const std::string text = decode(bytes, encoding);

  pugi::xml_document doc;
  // The document type is kept as a node only to be looked at: pugixml never
  // reads it, expands its entities or fetches what it names.
  const auto flags = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_wnorm_attribute;
  // The encoding is given explicitly because converted Shift_JIS text still carries a declaration
  // naming its old encoding, which must not be followed.
  const auto result = doc.load_buffer(text.data(), text.size(), flags, encoding);
  if (!result)
    throw platform::Error(std::string("news feed: not well-formed XML (") + result.description() + " at byte " +
                          std::to_string(result.offset) + ")");
  // A '[' opens the internal subset, so a document type that only names an external identifier
  // passes.
  for (auto n : doc.children()) {
    if (n.type() == pugi::node_doctype && std::string_view(n.value()).find('[') != std::string_view::npos)
      throw platform::Error("news feed: a document type that declares entities is refused");
  }

  RssFeed feed;
  auto root = doc.document_element();
  const auto rootName = localName(root.name());
  if (rootName == "feed") {
    feed.title = textOf(child(root, "title"));
    for (auto c : root.children())
      if (c.type() == pugi::node_element && localName(c.name()) == "entry") feed.node.push_back(atomEntry(c));
  } else if (rootName == "rss" || rootName == "RDF") {
    auto channel = child(root, "channel");
    if (!channel) throw platform::Error("news feed: an RSS document without a channel");
    feed.title = textOf(child(channel, "title"));
    // RSS 2.0 puts the items in the channel, RSS 1.0 beside it.
    for (auto holder : {channel, root})
      for (auto c : holder.children())
        if (c.type() == pugi::node_element && localName(c.name()) == "item") feed.node.push_back(rssItem(c));
  } else {
    throw platform::Error("news feed: the document is neither Atom nor RSS");
  }
  // Dates inside the feed are not read, so the items of one read share the same time.
  for (auto& item : feed.node) item.time = readAtMs;
  return feed;
}

}  // namespace qwd
