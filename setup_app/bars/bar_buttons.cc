/*
 * Opens the drop-down lists of the language and lighting buttons and shows the FAQ note. Each
 * opening builds a fresh dialog page around one list, whose callbacks name the entries, tell the
 * current row and store the row chosen. A choice goes into the cached variables first and the
 * pages are redrawn after it, so the lists themselves keep no state. The FAQ note is instead a
 * part of the button's own page, and is hidden, shown and placed there.
 */
#include "setup_app/bars/bar_buttons.h"

#include "board/services/setup_services.h"
#include "core/passwords/password_checks.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "core/variables/question_values.h"
#include "platform/protocols/lighting_variable.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/dialogs/key_help.h"
#include "setup_app/search/search_page.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/render/screen.h"

namespace orvo {
namespace {

enum class Node { kFaq };

// That of the button, unless a pop-up so many pixels wide would then leave the screen.
int LeftEdgeAt(const Rect& button, int width) {
  // The width is in pixels already, so only the limit, which is in design units, is scaled.
  return std::min(button.left, ScaleX(theme::kDesignSize.width - theme::kGap) - width);
}

// The lists

constexpr int kBelowButton = 3;
constexpr int kLanguageListWidth = 250;
constexpr int kLightingListWidth = 160;

// The root fills the screen, so that a click beside the list closes it and does nothing else.
Ref<PageNode> BuildListPopup(int width, const ItemDescriptor& item) {
  Ref<PageNode> page = MakeNode(LayoutType::kDialog, Properties{look::kWholeScreen});
  const Properties look{property::kWidth(width), property::kCloseOnClickOutside(true)};
  AppendChildNode(*page, MakeNode(LayoutType::kDropDownList, look, item));
  return page;
}

// The list has a view to measure and move only once ShowDialog has run, so it is opened first and
// placed afterwards. A button without a widget gives no place to open under, and nothing opens.
void ShowListUnder(const PageNode& button, const Ref<PageNode>& popup) {
  if (!button.widget) return;
  const Rect area = ViewOf(button)->GetBounds();
  ShowDialog(popup);
  CViewNode* list = ViewOf(*popup->children.front());
  if (list == nullptr) return;
  list->SetPosition({LeftEdgeAt(area, list->GetWidth()), area.bottom + ScaleY(kBelowButton)});
}

// Called after the choice is stored, so that the pages are refreshed from the new value.
void ShowChoiceEverywhere() {
  RefreshTopPages();
  ShowCurrentPage();
}

ValueDescription ListLanguages() {
  OptionList list;
  for (const Language& language : Languages()) list.entries.push_back({language.display_name});
  return list;
}

// A missing variable counts as row 0, and so does a row past the end: of three languages, a stored
// 2 stays 2 and a stored 5 becomes 0.
DisplayValue StoredLanguageRow() {
  const uint16_t row = ReadCachedValue<uint16_t>(var::kLanguage).value_or(0);
  return row < Languages().size() ? row : 0;
}

// What is stored is the row itself, so the order of Languages() gives the variable its meaning,
// and another order would turn a stored choice into another language. The write comes before
// FollowStoredLanguage, which goes by the stored value.
void LanguageListCallback(PageNode& /*list*/, const DisplayValue& row) {
  WriteCachedValue(var::kLanguage, 0, BytesOf(static_cast<uint16_t>(row.number().value_or(0))));
  FollowStoredLanguage();
  ShowChoiceEverywhere();
}

Ref<PageNode> BuildLanguagePopup() {
  return BuildListPopup(kLanguageListWidth, {.get_value = StoredLanguageRow,
                                             .describe = ListLanguages,
                                             .on_activate = LanguageListCallback});
}

// Points into the cached variable, so a write through it edits the cache. Null where there is no
// such buffer.
LightingVariable* CachedLighting() {
  return FindVariableBuffer<LightingVariable>(kLightingVariable);
}

// The order matters: LightingRow and LightingListCallback take row 1 as on.
ValueDescription ListLightingChoices() {
  return OptionList{{{TextOf(Text::kLightingOff)}, {TextOf(Text::kLightingOn)}}};
}

DisplayValue LightingRow() {
  const LightingVariable* lighting = CachedLighting();
  return lighting != nullptr && lighting->working == 1;
}

void LightingListCallback(PageNode& /*list*/, const DisplayValue& row) {
  if (LightingVariable* lighting = CachedLighting()) {
    // Both fields get the same value: 1 for the second row, 0 for the first or for a row without a
    // number.
    lighting->working = lighting->last_choice = row.number() == 1;
  }
  ShowChoiceEverywhere();
}

Ref<PageNode> BuildLightingPopup() {
  return BuildListPopup(kLightingListWidth, {.get_value = LightingRow,
                                             .describe = ListLightingChoices,
                                             .on_activate = LightingListCallback});
}

// The FAQ note

constexpr Size kFaqSize{300, 64};

// The icon has 16 units above and below it in the height of 64. The text runs from 64 to 288,
// which leaves 12 at the right.
constexpr PageDescriptor kFaqPopup[] = {
    {Node::kFaq,
     {},
     LayoutType::kPage,
     {look::Filled{{0, 0, kFaqSize.width, kFaqSize.height}, theme::kTooltipGround}}},
    {{},
     Node::kFaq,
     LayoutType::kImagePanel,
     {Box{16, 16, 32, 32}, property::kImage.normal(Image::kFaqNote)}},
    {{},
     Node::kFaq,
     LayoutType::kStaticText,
     {Box{64, 0, 224, kFaqSize.height}, look::TextStyle{theme::kSmallSize, theme::kTooltipText}},
     {.text = Text::kFaqText}},
};

// ShowFaqNote looks the note up from the root of the button's page, so this must have run for that
// page.
void AppendFaqNote(PageNode& page) {
  AppendNodes(page, kFaqPopup).item.state = ControlState::kHidden;
}

void ShowFaqNote(PageNode& button, bool shown) {
  PageNode& note = NodeOf(RootOf(button), Node::kFaq);
  SetNodeState(note, shown ? ControlState::kNormal : ControlState::kHidden);
  ApplyNodeUpdate(note);
  if (!note.widget || !button.widget) return;
  const Rect area = ViewOf(button)->GetBounds();
  // The note's height and the padding are taken off the button's top, so the note ends just above
  // the button.
  ViewOf(note)->SetPosition({LeftEdgeAt(area, ScaleX(kFaqSize.width)),
                             area.top - ScaleY(kFaqSize.height + theme::kPadding)});
}

}  // namespace

void OnLanguageButton(PageNode& button) { OpenLanguagePopup(button); }

void OnVyLanguageButton(PageNode& button) { OpenLanguagePopup(button); }

void OnLightingButton(PageNode& button) { OpenLightingPopup(button); }

void OnVyLightingButton(PageNode& button) { OpenLightingPopup(button); }

void OnHotkeysButton() { OpenKeyHelp(); }

void OnSearchTopButton() { OnF9Key(); }

// Takes the same way as a click, so the tests in OpenLightingPopup hold for the key too. A page
// without the button ignores it.
void OnF4Key() {
  if (!IsEitherModeShown()) return;
  PageNode* button = FindNodeById(*Session().last_shown_page, BarButton::kLighting);
  if (button != nullptr) OpenLightingPopup(*button);
}

void OpenLanguagePopup(const PageNode& button) { ShowListUnder(button, BuildLanguagePopup()); }

void OpenLightingPopup(const PageNode& button) {
  if (CachedLighting() == nullptr || IsAtUserLevel()) return;
  ShowListUnder(button, BuildLightingPopup());
}

void ExplainLighting(PageNode& button, bool entered) {
  entered ? ShowTooltipBelowLeft(button, TextOf(Text::kLightingTooltip)) : HideTooltip();
}

void BuildFaqPopup(PageNode& window) { AppendFaqNote(window); }

void BuildVyFaqPopup(PageNode& page) { AppendFaqNote(page); }

void ShowAdvancedPopupPanel(PageNode& button, bool shown) { ShowFaqNote(button, shown); }

void ShowVyPopupPanel(PageNode& button, bool shown) { ShowFaqNote(button, shown); }

}  // namespace orvo
