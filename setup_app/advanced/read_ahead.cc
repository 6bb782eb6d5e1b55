#include "setup_app/advanced/read_ahead.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "forms/questions/accessors.h"
#include "forms/questions/templates.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/favorites/favorite_list.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/kept_texts.h"
#include "setup_app/rows/question_values.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

struct PackageText {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
};

struct Reading {
  // What the list was made for: the texts kept then, and the tab shown.
  std::optional<uint64_t> round;
  PageNumber around = kNoPage;
  std::vector<PackageText> texts;
  size_t next = 0;
};

SessionState<Reading> g_ahead;

// A form gives no string as 0, and we as kNoString.
void AddText(std::vector<PackageText>& texts, EFI_HII_HANDLE package, EFI_STRING_ID id) {
  if (id != 0 && id != kNoString) texts.push_back({package, id});
}

// What a row reads as it is built: its prompt, its help, a text's second string and what its box
// shows closed. The other options are read when the box is first opened, as the database holds
// them then. A template reads the texts of its elements as it is expanded.
void AddRowTexts(std::vector<PackageText>& texts, const ControlRecord& control) {
  if (IsTemplateQuestion(control)) return;
  AddText(texts, control.hii_handle, control.prompt);
  AddText(texts, control.hii_handle, QuestionHelpId(control));
  if (control.type == ControlType::kText) {
    AddText(texts, control.hii_handle, control.question.As<EFI_IFR_TEXT>().TextTwo);
  }
  for (const EFI_STRING_ID id : ClosedBoxTexts(control)) AddText(texts, control.hii_handle, id);
}

void AddTabTexts(std::vector<PackageText>& texts, PageNumber number) {
  const PageRecord* page = FindPresentPage(number);
  if (page == nullptr) return;
  const std::vector<ControlRecord*> questions =
      IsSetupForm(page, main_form::kFavorites) ? FavoriteQuestions() : page->controls;
  for (const ControlRecord* control : questions) AddRowTexts(texts, *control);
}

// The texts of the tabs that one arrow key leads to from the shown one, the next first.
std::vector<PackageText> TextsAround(PageNumber shown) {
  std::vector<PageNumber> strip;
  for (const Ref<PageNode>& entry : NodeOfWindow(WindowNode::kFormStrip).children) {
    strip.push_back(entry->item.page);
  }
  std::vector<PackageText> texts;
  const auto at = std::ranges::find(strip, shown);
  if (at == strip.end()) return texts;
  const size_t index = static_cast<size_t>(at - strip.begin());
  const size_t after = (index + 1) % strip.size();
  const size_t before = (index + strip.size() - 1) % strip.size();
  AddTabTexts(texts, strip[after]);
  if (before != after && before != index) AddTabTexts(texts, strip[before]);
  return texts;
}

// The strip's entry of a nested form is that of the form at the top of its way.
PageNumber TopOfShownPage() {
  PageRecord* shown = FindPresentPage(ShownPageNumber().value_or(kNoPage));
  if (shown == nullptr) return kNoPage;
  const std::vector<PageRecord*> path = PathOfPage(*shown);
  return path.empty() ? shown->number : path.front()->number;
}

}  // namespace

bool ReadAheadTabTexts() {
  Reading& ahead = *g_ahead;
  const PageNumber shown = TopOfShownPage();
  if (ahead.round != KeptTextsRound() || ahead.around != shown) {
    ahead = {std::nullopt, shown,
             shown != kNoPage ? TextsAround(shown) : std::vector<PackageText>()};
    // Taken after the list, so that a driver that a condition of the rows had to call does not
    // have the list made again and again.
    ahead.round = KeptTextsRound();
  }
  while (ahead.next < ahead.texts.size()) {
    const PackageText& text = ahead.texts[ahead.next++];
    if (ReadTextAhead(text.package, text.id)) return true;
  }
  return false;
}

}  // namespace orvo
