#include "setup_app/favorites/tree_map.h"

#include <algorithm>

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "forms/questions/accessors.h"
#include "forms/questions/templates.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/question_values.h"

namespace orvo {
namespace {

// Their questions speak of whichever drive, device or key store the link to them has chosen.
constexpr EFI_FORM_ID kClosedForms[] = {
    0, main_form::kInternal, 10025, 10022, 10023, 10024, 10039, 10074, 10254, 10027, 10028};

// Each level is indented, and forms that link to each other twice would double at each.
constexpr size_t kDeepestBranch = 8;
constexpr size_t kMostNodes = 4096;

bool IsPickable(const ControlRecord& control) {
  return control.type != ControlType::kTextLine && control.type != ControlType::kText &&
         control.type != ControlType::kSubtitle && QuestionPromptId(control) != 0 &&
         !IsTemplateQuestion(control);
}

class TreeBuilder {
 public:
  explicit TreeBuilder(const PageDescriptor& line) : line_(line) {}

  void AddForm(PageNode& parent, const PageRecord& page) {
    path_.push_back(&page);
    for (ControlRecord* control : page.controls) {
      if (IsPickable(*control)) AddQuestion(parent, *control);
    }
    path_.pop_back();
  }

 private:
  void AddQuestion(PageNode& parent, ControlRecord& question) {
    PageNode& node = AppendNodes(parent, line_);
    node.item.control = &question;
    ++nodes_;
    if (const PageRecord* branch = BranchOf(question)) {
      node.properties.push_back(property::kExpandable(true));
      AddForm(node, *branch);
    }
  }

  // A favourite can only name a question of the board's own formset.
  const PageRecord* BranchOf(const ControlRecord& question) const {
    if (question.type != ControlType::kRef) return nullptr;
    if (path_.size() > kDeepestBranch || nodes_ > kMostNodes) return nullptr;
    const PageRecord* page = FindPresentPage(question.destination_page);
    if (!IsSetupPage(page) || std::count(path_.begin(), path_.end(), page) != 0) return nullptr;
    const bool closed = std::count(std::begin(kClosedForms), std::end(kClosedForms), page->form_id);
    return closed ? nullptr : page;
  }

  const PageDescriptor& line_;
  std::vector<const PageRecord*> path_;
  size_t nodes_ = 0;
};

bool HasTree(const PageRecord& page) {
  return IsSetupPage(&page) && page.number != kMainPage && !page.flags.entry_page &&
         ParentPageOf(page) == nullptr && page.form_id != main_form::kRoot &&
         page.form_id != main_form::kInternal && page.form_id != main_form::kFavorites;
}

}  // namespace

std::vector<PageRecord*> TreeMapPages() {
  std::vector<PageRecord*> pages;
  for (PageRecord& page : Tables().pages) {
    if (HasTree(page)) pages.push_back(&page);
  }
  return pages;
}

void AddFormFavoriteNodes(PageNode& parent, const PageRecord& page, const PageDescriptor& line) {
  TreeBuilder(line).AddForm(parent, page);
}

ControlState PickingState(PageNode& node) { return StateByCondition(*node.item.control); }

}  // namespace orvo
