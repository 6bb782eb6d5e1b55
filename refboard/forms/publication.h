// Publishes the board's setup forms (board.forms): their package list, and the Config Access
// protocol through which a browser reads their buffer varstores and calls their questions back.
#pragma once

#include <functional>

#include "platform/uefi/hii.h"

namespace orvo::refboard {

EFI_STATUS PublishBoardForms();

// EFI_UNSUPPORTED leaves the question's value to the browser, as does having no handler.
using QuestionHandler = std::function<EFI_STATUS(EFI_BROWSER_ACTION)>;

// For a question of board_forms::question that is marked `callback`.
void HandleQuestion(EFI_QUESTION_ID question, QuestionHandler handler);

// Rewrites one of board_forms::text, in every language.
void SetBoardText(EFI_STRING_ID id, const char16_t* text);

}  // namespace orvo::refboard
