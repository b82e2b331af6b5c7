#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Symbol.h"

namespace platform {

// A text field: plain text or the HTML subset (see HtmlText), dynamic or
// input (editable), in a box whose size is its width and height (writing
// width or height resizes the box, not the scale). Text is measured with
// TextMetrics; with auto-size the box follows the text.
class TextField : public DisplayObject {
 public:
  enum class AutoSize { None, Left, Center, Right };
  enum class Type { Dynamic, Input };

  TextField();
  explicit TextField(std::shared_ptr<const Symbol> symbol);

  // Plain text (line breaks '\n'). Setting it drops any HTML runs.
  std::string text() const;
  void setText(std::string text);
  void appendText(const std::string& text);
  // The HTML source as last set (or the escaped plain text).
  std::string htmlText() const;
  void setHtmlText(std::string html);
  const std::vector<TextRun>& runs() const { return runs_; }

  // The hook every text written into a field passes through first (plain
  // text, HTML and appended text alike; not what the user types): the
  // application installs its own text hook once at start-up. None: the text
  // as given.
  using TextHook = std::string (*)(std::string_view);
  static void setTextHook(TextHook hook) { textHookSlot() = hook; }
  static TextHook textHook() { return textHookSlot(); }
  // Length in UTF-16 code units.
  size_t length() const;

  const TextFormat& defaultTextFormat() const { return format_; }
  // Applies to text set afterwards and to runs without a colour of their own.
  void setDefaultTextFormat(const TextFormat& f);
  uint32_t textColor() const { return format_.color; }
  void setTextColor(uint32_t c) { format_.color = c; }

  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }
  bool multiline() const { return multiline_; }
  void setMultiline(bool v) { multiline_ = v; }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);
  bool border() const { return border_; }
  void setBorder(bool v) { border_ = v; }
  uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(uint32_t c) { borderColor_ = c; }
  bool background() const { return background_; }
  void setBackground(bool v) { background_ = v; }
  uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(uint32_t c) { backgroundColor_ = c; }
  // 0: no limit (UTF-16 units, for input).
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n; }

  // Measured size of the laid-out text, in pixels.
  double textWidth() const;
  double textHeight() const;
  // The text in lines as laid out in the box (breaks, and word wrap when on).
  std::vector<std::vector<TextRun>> lines() const;

  // The box (unscaled).
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setWidth(double w) override;
  void setHeight(double h) override;

  // Input from the keyboard (the stage sends it to the focused input field):
  // appends, honouring maxChars, and dispatches "change".
  void typeText(const std::string& text);
  // The erase key on the focused input field: the caret stays at the end of
  // the text, so it takes back the last character (a whole UTF-8 sequence)
  // and dispatches "change"; an empty field is left as it is, unannounced.
  void eraseLastCharacter();

  Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
  bool hitContent(Point local) const override { return contentBounds().contains(local); }

 protected:
  PointerHit hitLocal(Point local, Point stagePoint) override;

 private:
  static TextHook& textHookSlot() {
    static TextHook hook = nullptr;
    return hook;
  }
  static std::string hooked(std::string text) { return textHook() ? textHook()(text) : text; }
  void showText(std::string text);
  void showHtml(std::string html);
  void relayout();

  std::vector<TextRun> runs_;
  std::string html_;
  bool isHtml_ = false;
  TextFormat format_;
  Type type_ = Type::Dynamic;
  bool selectable_ = true;
  bool multiline_ = false;
  bool wordWrap_ = false;
  AutoSize autoSize_ = AutoSize::None;
  bool border_ = false;
  uint32_t borderColor_ = 0;
  bool background_ = false;
  uint32_t backgroundColor_ = 0xFFFFFF;
  int maxChars_ = 0;
  double boxWidth_ = 100;
  double boxHeight_ = 100;
};

}  // namespace platform
