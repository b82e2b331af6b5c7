/*
 * Declares which library symbols, children and frame labels the three contract pages rely on, as
 * constant tables handed out as spans. Each page table pairs with the shared comment panel, which
 * `contractPage` creates itself. A child or frame newly used in the page code belongs in the
 * matching table here.
 */
#include "view/under/gacha/contractSymbols.h"

namespace qwd {

namespace {
// "out" and "block" are the frames `contractPage::arm` switches between; the back button has no
// blocked state, hence the shorter list below.
constexpr std::string_view kButtonFrames[] = {"out", "over", "block"};
constexpr std::string_view kHoverFrames[] = {"out", "over"};
// The three page tables share the fields `contractPage` fills and differ in their last entries. A
// dotted name such as "prevBtn.btnText" reaches a child inside a child.
constexpr ChildUse kNormal[] = {{"title", ChildKind::Text},      {"mt0", ChildKind::Text},
                                {"mt1", ChildKind::Text},        {"consumption0", ChildKind::Text},
                                {"consumption1", ChildKind::Text}, {"num", ChildKind::Text},
                                {"btn0", ChildKind::Clip, kButtonFrames}, {"btn1", ChildKind::Clip, kButtonFrames},
                                {"prevBtn", ChildKind::Clip, kHoverFrames}, {"prevBtn.btnText", ChildKind::Text},
                                {"spt", ChildKind::Text}, {"cp", ChildKind::Text}};
constexpr ChildUse kSpecial[] = {{"title", ChildKind::Text},      {"mt0", ChildKind::Text},
                                {"mt1", ChildKind::Text},        {"consumption0", ChildKind::Text},
                                {"consumption1", ChildKind::Text}, {"num", ChildKind::Text},
                                {"btn0", ChildKind::Clip, kButtonFrames}, {"btn1", ChildKind::Clip, kButtonFrames},
                                {"prevBtn", ChildKind::Clip, kHoverFrames}, {"prevBtn.btnText", ChildKind::Text},
                                {"st", ChildKind::Text}, {"credit", ChildKind::Text}, {"b0", ChildKind::Container}};
// The arrows are of kind Any because `a_gacha` only shows, hides and binds them as buttons, and
// plays no frames on them itself.
constexpr ChildUse kArea[] = {{"title", ChildKind::Text},      {"mt0", ChildKind::Text},
                                {"mt1", ChildKind::Text},        {"consumption0", ChildKind::Text},
                                {"consumption1", ChildKind::Text}, {"num", ChildKind::Text},
                                {"btn0", ChildKind::Clip, kButtonFrames}, {"btn1", ChildKind::Clip, kButtonFrames},
                                {"prevBtn", ChildKind::Clip, kHoverFrames}, {"prevBtn.btnText", ChildKind::Text},
                                {"cp", ChildKind::Text}, {"prevP", ChildKind::Any}, {"nextP", ChildKind::Any}};
constexpr ChildUse kPanel[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kNormalUses[] = {{"gachaPage", kNormal}, {"detailCommentMc", kPanel}};
constexpr SymbolUse kSpecialUses[] = {{"k_gachaPage", kSpecial}, {"detailCommentMc", kPanel}};
constexpr SymbolUse kAreaUses[] = {{"a_gachaPage", kArea}, {"detailCommentMc", kPanel}};
}  // namespace

// The spans point into constants that last for the whole program, so callers may keep them without
// owning anything.
std::span<const SymbolUse> contractSymbols::normal() { return kNormalUses; }
std::span<const SymbolUse> contractSymbols::special() { return kSpecialUses; }
std::span<const SymbolUse> contractSymbols::area() { return kAreaUses; }

}  // namespace qwd
