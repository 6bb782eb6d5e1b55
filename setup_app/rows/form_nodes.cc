#include "setup_app/rows/form_nodes.h"

#include <tuple>

#include "forms/questions/templates.h"
#include "setup_app/rows/question_row.h"

namespace orvo {
namespace {

auto WhatARowShows(const ControlRecord& control) {
  return std::tie(control.hii_handle, control.prompt, control.help, control.value_offset,
                  control.destination_page, control.template_element, control.options);
}

// The row holds the element, which lives nowhere else.
Ref<PageNode> BuildElementRow(ControlRecord element) {
  const Ref<TemplateQuestion> held = MakeRef<TemplateQuestion>(std::move(element));
  Ref<PageNode> row = BuildQuestionRow(held->control);
  if (row) ForEachNode(*row, [&held](PageNode& node) { node.item.template_question = held; });
  return row;
}

// Walks a list's rows in step with the controls of its page.
class RowCursor {
 public:
  explicit RowCursor(PageNode& list) : list_(list) {
    while (Row() != nullptr && Row()->item.kind != ItemKind::kRow) ++position_;
  }

  void Place(ControlRecord& control) {
    if (Row() != nullptr && Row()->item.control == &control) {
      ++position_;
    } else if (Ref<PageNode> row = BuildQuestionRow(control)) {
      InsertChildNode(list_, position_++, std::move(row));
    }
  }

  // A row is built only for an element that differs from the one that stands in its place.
  void PlaceTemplate(const ControlRecord& question) {
    for (ControlRecord& element : ExpandTemplate(question)) {
      if (IsFrom(question) && WhatARowShows(*Row()->item.control) == WhatARowShows(element)) {
        ++position_;
        continue;
      }
      Ref<PageNode> row = BuildElementRow(std::move(element));
      if (!row) continue;
      if (IsFrom(question)) RemoveChildNode(list_, *Row());
      InsertChildNode(list_, position_++, std::move(row));
    }
    while (IsFrom(question)) RemoveChildNode(list_, *Row());
  }

 private:
  PageNode* Row() const {
    return position_ < list_.children.size() ? list_.children[position_].get() : nullptr;
  }

  bool IsFrom(const ControlRecord& question) const {
    return Row() != nullptr && Row()->item.template_question &&
           Row()->item.control->key == question.key;
  }

  PageNode& list_;
  size_t position_ = 0;
};

}  // namespace

void BuildFormPageNodes(PageNode& form, const PageRecord& page) {
  RowCursor cursor(form);
  for (ControlRecord* control : page.controls) {
    IsTemplateQuestion(*control) ? cursor.PlaceTemplate(*control) : cursor.Place(*control);
  }
}

std::vector<Ref<PageNode>> BuildControlRowNodes(const ControlRecord& question) {
  std::vector<Ref<PageNode>> rows;
  for (ControlRecord& element : ExpandTemplate(question)) {
    if (Ref<PageNode> row = BuildElementRow(std::move(element))) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orvo
