#include "setup_app/favorites/favorites_tab.h"

#include <algorithm>

#include "setup_app/favorites/favorite_list.h"
#include "setup_app/rows/question_row.h"

namespace orvo {

void BuildFavoritesTab(PageNode& list) {
  const std::vector<ControlRecord*> questions = FavoriteQuestions();
  const auto shows = [](const Ref<PageNode>& row, const ControlRecord* question) {
    return row->item.control == question;
  };
  const auto& rows = list.children;
  if (std::equal(rows.begin(), rows.end(), questions.begin(), questions.end(), shows)) return;
  RemoveChildNodes(list);
  for (ControlRecord* question : questions) AddQuestionRowNodes(list, *question);
}

}  // namespace orvo
