/*
 * Draws a two-state switch and reports the value that a user asks for. Its own state changes only
 * in SetDisplayValue, so a click travels out as a report and comes back as a new value before the
 * picture changes. PictureFor chooses between the control's own pictures and the theme's, and
 * UpdateStateColours shows the choice and brightens the word of the current value. The on and off
 * words are shared by all switches and fetched again when the language differs;
 * PrepareSwitchesAhead can fetch them and load the theme's pictures in small steps beforehand.
 */
#include "toolkit/widgets/toggle_switch.h"

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "platform/runtime/module_state.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr PerLook<Image> kOnPictures{Image::kToggleOn, Image::kToggleOnFocused,
                                     Image::kToggleOnDisabled, Image::kToggleOnHover,
                                     Image::kToggleOnFocused};
constexpr PerLook<Image> kOffPictures{Image::kToggleOff, Image::kToggleOffFocused,
                                      Image::kToggleOffDisabled, Image::kToggleOffHover,
                                      Image::kToggleOffFocused};

// The words of the usual style are the same in every switch, so they are asked for once in each
// language.
struct OnOffWords {
  std::optional<std::string> language;  // Until they are first asked for.
  std::u16string on;
  std::u16string off;
};

ModuleState<OnOffWords> g_on_off;

// An empty optional differs from every language, so the first request is covered too.
bool NeedsWords() { return g_on_off->language != CurrentLanguage(); }

// The result refers to the shared words, which the first call after a language change overwrites
// in place.
const OnOffWords& OnOff() {
  if (NeedsWords()) {
    *g_on_off = {CurrentLanguage(), TextOf(Text::kSwitchOn), TextOf(Text::kSwitchOff)};
  }
  return *g_on_off;
}

CTextView& MakeWord(CViewNode& parent) {
  auto& word = MakeViewObject<CTextView>(parent);
  word.SetTextSize(ScaleY(theme::kToggleWordSize));
  word.SetMultiLine(false);
  word.SetHorizontalAlignment(Alignment::kCenter);
  word.GetView().SetForegroundColor(theme::kAccent);
  return word;
}

}  // namespace

bool PrepareSwitchesAhead() {
  // A change of language makes this true again, so a later round of calls may have work to do even
  // after one has returned false.
  if (NeedsWords()) {
    OnOff();
    return true;
  }
  for (const PerLook<Image>& pictures : {kOnPictures, kOffPictures}) {
    for (const Look look : kEveryLook) {
      // Each call walks the pictures from the start and ends at the first that Preload reports
      // work for. Later ones are reached only because it returns false for those that are ready.
      if (CImageCache::Instance().Preload(pictures[look])) return true;
    }
  }
  return false;
}

CToggleSwitch::CToggleSwitch(CViewNode& parent)
    : CResponsiveControl(parent),
      switch_(CViewNode::Create(GetLabelView())),
      on_word_(MakeWord(GetLabelView())),
      off_word_(MakeWord(GetLabelView())) {
  ShowWords();
}

PropertyList CToggleSwitch::GetDefaultLook() const { return look::kToggleSwitch; }

void CToggleSwitch::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  list.Read(property::kToggleStyle, words_);
  for (const Look look : kEveryLook) {
    on_images_[look].Read(list, property::kOnImage[look]);
    off_images_[look].Read(list, property::kOffImage[look]);
  }
  ShowWords();
  UpdateStateColours();
}

void CToggleSwitch::ShowWords() {
  const bool on_off = words_ == ToggleStyle::kOnOff;
  // OnOff() has filled in the language by the time it returns, so there is a value to read. It is
  // noted for every style, even one that does not use the shared words, or SetDisplayValue would
  // find a difference each time.
  words_language_ = *OnOff().language;
  on_word_.SetText(on_off ? OnOff().on : u"PWM");
  off_word_.SetText(on_off ? OnOff().off : u"DC");
  for (const CTextView* word : {&on_word_, &off_word_}) {
    word->GetView().SetVisible(words_ != ToggleStyle::kNoWords);
  }
}

void CToggleSwitch::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const Size size = GetLabelView().GetSize();
  const Size half{size.width / 2, size.height};
  switch_.SetSize(size);
  on_word_.GetView().SetSize(half);
  off_word_.GetView().SetSize(half);
  // Placed from the right edge, so an odd width leaves its spare pixel in the middle: at 101 the
  // halves are 50 wide and this one starts at 51.
  off_word_.GetView().SetX(size.width - half.width);
}

void CToggleSwitch::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  // Only the low byte decides: 0 is off and 1 is on. A value without a number leaves the state as
  // it was.
  if (const auto number = GetDisplayValue().number()) on_ = static_cast<uint8_t>(*number) != 0;
  // A switch is given its value again when the language changes.
  if (words_language_ != CurrentLanguage()) ShowWords();
  UpdateStateColours();
}

std::optional<ImageReference> CToggleSwitch::PictureFor(Look look) const {
  const auto has_pair = [this](Look of) { return on_images_[of] && off_images_[of]; };
  // The normal look alone decides whether the theme's pictures are used; own pictures for other
  // looks do not replace them without it.
  if (!on_images_.normal && !off_images_.normal) return (on_ ? kOnPictures : kOffPictures)[look];

  // Keeping the picture that was there would show the old value after a click.
  if (look == Look::kHoverFocused && !has_pair(look)) look = Look::kFocused;
  // A look counts only with a picture for both values. Hover with focus therefore falls back to
  // focus and then to normal, while any other incomplete look goes straight to normal.
  if (!has_pair(look)) look = Look::kNormal;
  // When the normal look has only an off picture, that one serves both values.
  return (on_ && on_images_[look] ? on_images_ : off_images_)[look].Get();
}

void CToggleSwitch::UpdateStateColours() {
  const Look look = IsDimmed() ? Look::kDisabled : GetLook();
  if (const std::optional<ImageReference> picture = PictureFor(look)) switch_.ShowImage(*picture);
  ShowTextColor(look, on_word_);
  ShowTextColor(look, off_word_);
  on_word_.GetView().SetAlpha(on_ ? kOpaqueAlpha : theme::kIdleWordAlpha);
  off_word_.GetView().SetAlpha(on_ ? theme::kIdleWordAlpha : kOpaqueAlpha);
}

void CToggleSwitch::Activate() {
  // The state is not changed here, so a second activation before the new value arrives reports the
  // same wanted value again.
  if (IsEnabled() && GetView().GetSelectable()) Report({CallbackCode::kActivated, on_ ? 0 : 1});
}

void CToggleSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView().GetWidth() / 2;
  // In a switch 100 wide, one that is on reacts from 51 and one that is off up to 49; a click on
  // 50 does nothing in either state.
  if (on_ ? event.position.x > middle : event.position.x < middle) Activate();
}

void CToggleSwitch::OnPointerMove(const PointerEvent& event) {
  // Only the move that finds the control not yet hovered is reported as an entry.
  if (!IsEnabled() || IsHovered()) return;
  CResponsiveControl::OnPointerMove(event);
  ReportIfActive(CallbackCode::kPointerEntered, 0);
}

void CToggleSwitch::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CResponsiveControl::OnPointerLeave(event);
  ReportIfActive(CallbackCode::kPointerLeft, 1);
}

}  // namespace orvo
