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
#include "setup_app/rows/row_refresh.h"
#include "setup_app/tree/binding.h"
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
  // The rows of the tab last opened whose texts are still to be read again, the last first, and
  // the texts kept when it was: forms parsed anew since may have taken their records.
  std::vector<Ref<PageNode>> rows_again;
  uint64_t rows_round = 0;
};

SessionState<Reading> g_ahead;

// A form gives no string as 0, and we as kNoString.
bool IsString(EFI_STRING_ID id) { return id != 0 && id != kNoString; }

void AddText(std::vector<PackageText>& texts, EFI_HII_HANDLE package, EFI_STRING_ID id) {
  if (IsString(id)) texts.push_back({package, id});
}

// What a row shows as it is built: its prompt, a text's second string and what its box shows
// closed. The other options are read when the box is first opened, as the database holds them then.
void AddShownTexts(std::vector<PackageText>& texts, const ControlRecord& control) {
  AddText(texts, control.hii_handle, control.prompt);
  if (control.type == ControlType::kText) {
    AddText(texts, control.hii_handle, control.question.As<EFI_IFR_TEXT>().TextTwo);
  }
  for (const EFI_STRING_ID id : ClosedBoxTexts(control)) AddText(texts, control.hii_handle, id);
}

// With the help that the help line shows once the row has the focus. A template reads the texts of
// its elements as it is expanded.
void AddRowTexts(std::vector<PackageText>& texts, const ControlRecord& control) {
  if (IsTemplateQuestion(control)) return;
  AddShownTexts(texts, control);
  AddText(texts, control.hii_handle, QuestionHelpId(control));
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

bool IsRowInSight(const PageNode& row) {
  return row.widget && row.item.state != ControlState::kHidden && !IsNodeHidden(row);
}

// A row whose text is not the one that it was shown with is shown anew. Its help is read for the
// help line, which shows it as the row takes the focus.
void ReadRowAgain(PageNode& row) {
  const ControlRecord& control = *row.item.control;
  std::vector<PackageText> texts;
  AddShownTexts(texts, control);
  bool changed = false;
  for (const PackageText& text : texts) changed |= ReadTextAgain(text.package, text.id);
  if (const EFI_STRING_ID help = QuestionHelpId(control); IsString(help)) {
    ReadTextAgain(control.hii_handle, help);
  }
  if (!changed) return;
  RefreshRowNode(row, RowTexts::kMayHaveChanged);
  ApplyNodeUpdate(row);
}

// One row of the tab last opened. False when none was left.
bool ReadShownRowAgain() {
  std::vector<Ref<PageNode>>& rows = g_ahead->rows_again;
  if (g_ahead->rows_round != KeptTextsRound()) rows.clear();
  while (!rows.empty()) {
    const Ref<PageNode> row = std::move(rows.back());
    rows.pop_back();
    if (!IsRowInSight(*row)) continue;
    ReadRowAgain(*row);
    return true;
  }
  return false;
}

}  // namespace

void ReadTabTextsAgain(PageNode& form) {
  std::vector<Ref<PageNode>>& rows = g_ahead->rows_again;
  rows.clear();
  ForEachNode(form, [&rows](PageNode& node) {
    const ControlRecord* control = node.item.control;
    if (node.item.kind == ItemKind::kRow && control != nullptr && !IsTemplateQuestion(*control)) {
      rows.push_back(&node);
    }
  });
  std::ranges::reverse(rows);
  g_ahead->rows_round = KeptTextsRound();
}

bool ReadAheadTabTexts() {
  if (ReadShownRowAgain()) return true;
  Reading& ahead = *g_ahead;
  const PageNumber shown = TopOfShownPage();
  if (ahead.round != KeptTextsRound() || ahead.around != shown) {
    ahead = {KeptTextsRound(), shown,
             shown != kNoPage ? TextsAround(shown) : std::vector<PackageText>()};
  }
  while (ahead.next < ahead.texts.size()) {
    const PackageText& text = ahead.texts[ahead.next++];
    if (ReadTextAhead(text.package, text.id)) return true;
  }
  return false;
}

}  // namespace orvo
