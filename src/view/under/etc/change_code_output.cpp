/*
 * Shows the notes on device-change codes, and on request replaces them with a box holding a
 * freshly issued code. showNotes picks between an embedded web view with a spinner and a plain
 * button; issue asks the server and showCode swaps notes for box. Page-long handlers belong to
 * scope_, those of the notes to notesScope_, so the notes can be taken down while the page stays
 * open. closeNotes and removeBox are the shared clean-up, run by a new code, the back press and
 * closing.
 */
#include "view/under/etc/change_code_output.h"

#include <algorithm>

#include "connector/Logger.h"
#include "models/dynamics/User.h"
#include "platform/device/Devices.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/render/StageCapture.h"
#include "utils/loadingController.h"
#include "view/under/etc/EtcCodes.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
const EtcMenu kMenu{"", {}, Pages::setting, 0};
constexpr std::string_view kOverOut[] = {"over", "out"};
// notesBtn lists no frames because showNotes gives it a bare press listener, while btn0 and
// prevBtn go through PageWiring::button.
constexpr ChildUse kPage[] = {{"btn0", ChildKind::Clip, kOverOut},
                              {"notesBtn", ChildKind::Clip},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr ChildUse kBox[] = {{"code", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"changeCodeOutput", kPage}, {"changeCodeOutOrder", kBox}};
}  // namespace

std::span<const SymbolUse> change_code_output::symbolUses() { return kUses; }

std::string change_code_output::codeText(const platform::Value& reply) { return EtcCodes::deviceChangeCode(reply); }

change_code_output::change_code_output(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

change_code_output::~change_code_output() = default;

void change_code_output::openContents() {
  // Must exist before showNotes, whose load callbacks use it without a check.
  spinner_ = std::make_unique<loadingController>();
  // Back removes the notes and the box before the settings menu opens: this
  // press listener comes before the one that opens it.
  scope_.on(*clip_->child("prevBtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    closeNotes();
    removeBox();
  });
  etcMenuPage::openContents();
  PageWiring::button(scope_, *clip_, "btn0", [this] { issue(); });
  showNotes();
}

void change_code_output::showNotes() {
  auto& service = platform::Devices::webViews();
  const std::string& address = EtcLinks::address(EtcLinks::Role::DeviceChangeNotes);
  if (!service.available() || !service.embedded() || address.empty()) {
    // The notes open as the other web pages do, from their button.
    auto button = clip_->child("notesBtn");
    button->setVisible(true);
    // Bound to notesScope_, so closeNotes ends this listener as it hides the button.
    notesScope_.on(*button, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
      openWebPage(EtcLinks::address(EtcLinks::Role::DeviceChangeNotes), NOTES_LABEL);
    });
    return;
  }
  notes_ = service.create({0, static_cast<int>(NOTES_Y), static_cast<int>(NOTES_WIDTH), static_cast<int>(NOTES_HEIGHT)});
  if (!notes_) return;
  // Both callbacks are set before load, so a result cannot arrive without a handler.
  notes_->onLoaded(notesScope_.guard([this] { spinner_->deleteLoadingStage(); }));
  notes_->onFailed(notesScope_.guard([this] { notesFailed(); }));
  notes_->load(address);
  spinner_->loadingControllerMini(clip_, SPINNER_X, SPINNER_Y);
}

// Reads the spinner's own clip instead of keeping a flag; false before opening and after closing,
// when spinner_ is null.
bool change_code_output::notesLoading() const { return spinner_ && spinner_->lmc != nullptr; }

void change_code_output::notesFailed() {
  spinner_->deleteLoadingStage();
  // A repeated failure keeps the one notice already on the clip. notes_ is left in place here, so
  // notesShown() stays true until closeNotes.
  if (notesNotice_) return;
  auto notice = std::make_shared<platform::TextField>();
  platform::TextFormat format;
  format.size = 24;
  format.color = 0xFFFFFF;
  format.align = "center";
  notice->setDefaultTextFormat(format);
  notice->setSelectable(false);
  notice->setMouseEnabled(false);
  notice->setPosition(0, NOTES_Y + 20);
  notice->setWidth(NOTES_WIDTH);
  notice->setHeight(40);
  notice->setText(NOTES_FAILED);
  clip_->addChild(notice);
  notesNotice_ = notice;
}

void change_code_output::closeNotes() {
  // Starting a new round of the scope ends the callbacks of the old one before the view they
  // belong to is destroyed. The steps below tolerate missing parts, since a back press and then
  // closeContents run this twice.
  notesScope_.begin();
  clip_->child("notesBtn")->setVisible(false);
  notes_.reset();
  if (spinner_) spinner_->deleteLoadingStage();
  if (notesNotice_) notesNotice_->removeFromParent();
  notesNotice_.reset();
}

void change_code_output::issue() {
  // Nothing on the page changes until the reply arrives: the notes and any earlier box are removed
  // in showCode, so a failure leaves them standing.
  User::getKishuhenCode()
      .then(scope_.guard([this](const platform::Value& reply) { showCode(reply); }),
            scope_.guard([this](const platform::Error&) {
              Logger::log("change_code_output", 1, "no device-change code was issued");
              game_.loadingOut();
            }))
      .done();
}

void change_code_output::showCode(const platform::Value& reply) {
  closeNotes();
  removeBox();
  box_ = platform::Library::instance().createAs<platform::MovieClip>("changeCodeOutOrder");
  box_->setName("changeCodeOutOrder");
  // A shared capture of the stage (a social post) leaves the code out.
  box_->setProp(platform::StageCapture::PRIVATE_PROP, platform::Value(true));
  // A box 400 wide and 200 high lands at x (640 - 400) / 2 = 120 and y 550 - 100 = 450.
  box_->setPosition((640 - box_->width()) / 2, BOX_CENTRE_Y - box_->height() / 2);
  auto field = box_->childAs<platform::TextField>("code");
  field->setMouseEnabled(false);
  field->setText(codeText(reply));
  // Added last, so the box reaches the stage already marked private and filled in.
  clip_->addChild(box_);
}

void change_code_output::removeBox() {
  if (box_) box_->removeFromParent();
  box_.reset();
}

void change_code_output::closeContents() {
  // Runs while spinner_ still exists, so that a running spinner is stopped before it is dropped.
  closeNotes();
  removeBox();
  spinner_.reset();
  etcMenuPage::closeContents();
}

}  // namespace qwd
