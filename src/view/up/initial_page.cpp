/*
 * Fills the first-load page's texts and ties the gauge's life to the page being open: openContents
 * creates it, closeContents removes it.
 */
#include "view/up/initial_page.h"

#include "platform/display/TextField.h"
#include "utils/loadingController.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr ChildUse kInitialChildren[] = {
    {"ver", ChildKind::Text}, {"ex", ChildKind::Text}, {"status", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"initialPage", kInitialChildren}};
}  // namespace

std::span<const SymbolUse> initial_page::symbolUses() { return kUses; }

initial_page::initial_page(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

// Defined here because destroying gauge_ needs the complete loadingController type.
initial_page::~initial_page() = default;

void initial_page::openContents() {
  // A clip without a text field named ver simply shows no version.
  if (auto ver = std::dynamic_pointer_cast<platform::TextField>(clip_->findChild("ver"))) ver->setText(appDisplayVersion);
  PageWiring::label(*clip_, "ex", EXPLANATION, true);
  gauge_ = std::make_unique<loadingController>();
  gauge_->sordLoader(clip_);
  loadingController::update(0);
}

void initial_page::closeContents() {
  // The test lets closeContents run twice or before openContents.
  if (gauge_) gauge_->deleteLoadingStage();
  gauge_.reset();
}

}  // namespace qwd
