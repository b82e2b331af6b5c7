/*
 * Searches a display tree depth first, in child order, by name, text, dialog box or symbol, and
 * stops at the first match. The name and text lookups each come as a pair over one recursive
 * helper, whose flag decides whether hidden objects count. Only the text search examines the root
 * itself; the others start at its children.
 */
#include "support/DisplaySearch.h"

#include "platform/display/TextField.h"

namespace testsupport {
namespace {

std::shared_ptr<platform::DisplayObject> find(const platform::DisplayObjectContainer& root, std::string_view name,
                                              bool visibleOnly) {
  for (const auto& child : root.children()) {
    // The flag tests the object's own visible() and not that of its ancestors. A match deep inside
    // the first child wins over a direct second child.
    if (child->name() == name && (!visibleOnly || child->visible())) return child;
    if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(child.get()))
      if (auto found = find(*inner, name, visibleOnly)) return found;
  }
  return nullptr;
}

bool shows(const platform::DisplayObject& root, std::string_view text, bool visibleOnly) {
  // A hidden object ends the search of its whole subtree, so visible text inside it does not
  // count.
  if (visibleOnly && !root.visible()) return false;
  if (auto* f = dynamic_cast<const platform::TextField*>(&root); f && f->text().find(text) != std::string::npos)
    return true;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root))
    for (const auto& child : c->children())
      if (shows(*child, text, visibleOnly)) return true;
  return false;
}

}  // namespace

std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root, std::string_view name) {
  return find(root, name, false);
}

std::shared_ptr<platform::DisplayObject> findVisibleNamed(const platform::DisplayObjectContainer& root,
                                                          std::string_view name) {
  return find(root, name, true);
}

bool showsText(const platform::DisplayObject& root, std::string_view text) { return shows(root, text, false); }

bool showsVisibleText(const platform::DisplayObject& root, std::string_view text) { return shows(root, text, true); }

std::shared_ptr<platform::DisplayObjectContainer> dialogBox(const platform::DisplayObjectContainer& root) {
  for (const auto& child : root.children()) {
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child);
    if (!c) continue;
    // Tested before descending, so of nested matches the outer container is returned.
    if (c->findChild("tbox")) return c;
    if (auto found = dialogBox(*c)) return found;
  }
  return nullptr;
}

bool holdsSymbol(const platform::DisplayObjectContainer& root, std::string_view symbol) {
  for (const auto& c : root.children()) {
    // symbol() can be null, so it is checked before its name is read.
    if (c->symbol() && c->symbol()->name == symbol) return true;
    if (auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(c.get()))
      if (holdsSymbol(*inner, symbol)) return true;
  }
  return false;
}

}  // namespace testsupport
