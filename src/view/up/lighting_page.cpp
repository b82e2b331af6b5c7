/*
 * Fills the page's four texts once, at construction, and wires its only button on each opening;
 * the press hands control to the shell, which changes to the tutorial.
 */
#include "view/up/lighting_page.h"

#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonLabels[] = {"over", "out"};
constexpr ChildUse kChildren[] = {{"title", ChildKind::Text},
                                  {"ex0", ChildKind::Text},
                                  {"ex1", ChildKind::Text},
                                  {"btnText", ChildKind::Text},
                                  {"btn0", ChildKind::Clip, kButtonLabels}};
constexpr SymbolUse kUses[] = {{"lightingPage", kChildren}};
}  // namespace

// The span points into a static array, so it outlives any page object.
std::span<const SymbolUse> lighting_page::symbolUses() { return kUses; }

lighting_page::lighting_page(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "ex0", EX0, true);
  PageWiring::label(*clip_, "ex1", EX1, true);
  PageWiring::label(*clip_, "btnText", BUTTON_TEXT);
}

void lighting_page::openContents() {
  // The handler captures this and belongs to scope_, so closeContents has nothing to undo.
  PageWiring::button(scope_, *clip_, "btn0", [this] { game_.autoPageChange(Pages::tutorial_page); });
}

}  // namespace qwd
