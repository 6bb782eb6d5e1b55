#include "setup_app/dialogs/progress_box.h"

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/uefi/system_table.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;

constexpr uint32_t kPointerOff = 0;
constexpr uint32_t kPointerOn = 2;

enum class Node { kBar, kPercentage };

constexpr PageDescriptor kProgressRows[] = {
    {Node::kBar,
     {},
     LayoutType::kProgressBar,
     {look::kDialogRow, property::kHeight(3 * theme::kGrid)}},
    {Node::kPercentage,
     {},
     LayoutType::kStaticText,
     {look::kLabel, look::kDialogRow, property::kHeight(5 * theme::kGrid)}},
};

struct ProgressBox {
  Ref<PageNode> page;
  std::u16string title;
  std::u16string message;
  size_t dots = 0;
};

SessionState<ProgressBox> g_progress;

void ShowPointer(bool on) {
  PointerAdapter* pointer = CGuiApplication::Instance().GetPointerSource();
  if (pointer == nullptr) return;
  pointer->device().SetMode(&pointer->device(), on ? kPointerOn : kPointerOff);
  if (CViewNode* cursor = CRedrawManager::Instance().GetCursorView()) cursor->SetVisible(on);
}

// Only a box that its caller has left behind meets the main loop.
void CloseAbandonedBox() {
  if (!CGuiApplication::Instance().IsNested()) CloseProgress();
}

Ref<PageNode> BuildProgressPage() {
  Ref<PageNode> page = BuildDialog(kProgressRows, {});
  page->item.on_escape = CloseAbandonedBox;
  // Also for a question that is asked meanwhile, which may be answered with the pointer.
  page->item.on_hide = [] { ShowPointer(true); };
  return page;
}

std::u16string PercentageText(size_t percent) {
  std::u16string text =
      TextOf(Text::kProgress) + FormatWideUnbounded(u"%d%%", std::min(percent, kComplete - 1));
  if (percent < kComplete) return text;
  size_t& dots = g_progress->dots;
  return text.append(std::exchange(dots, dots < kMostDots ? dots + 1 : 0), u'.');
}

void SetProgressBar(PageNode& page, size_t percent) {
  SetNodeHiiText(Text::kProgressTitle, g_progress->title, page, DialogPart::kTitle);
  SetNodeHiiText(Text::kProgressMessage, g_progress->message, page, DialogPart::kMessage);
  SetNodeHiiText(Text::kProgressPercentage, PercentageText(percent), page, Node::kPercentage);
  SetNodeValue(NodeOf(page, Node::kBar), ProgressValue{std::min(percent, kComplete), kComplete});
}

}  // namespace

void ShowProgress(std::u16string_view title, std::u16string_view message, size_t percent) {
  PaintProgress(title, message, percent);
  CGuiApplication::Instance().RunSinglePass();
}

void PaintProgress(std::u16string_view title, std::u16string_view message, size_t percent) {
  ProgressBox& box = *g_progress;
  box.title = std::u16string(title);
  box.message = std::u16string(message);
  if (!box.page) box.page = BuildProgressPage();
  SetProgressBar(*box.page, percent);
  if (!IsPageShown(box.page.get())) ShowPointer(false);
  ShowPageNode(*box.page);
  CGuiApplication::Instance().PaintNow();
}

void CloseProgress() {
  if (!g_progress->page) return;
  ShowCoveredPage();
  ShowPointer(true);
  FreePageTree(g_progress->page);
  *g_progress = {};
}

EFI_STATUS EFIAPI ShowProgressBox(ProgressOperation operation, const char16_t* title,
                                  const char16_t* text, const char16_t* /*legend*/, size_t percent,
                                  void** box, DialogKey* /*key*/) {
  if (System().ConOut == nullptr) return EFI_NOT_READY;
  switch (operation) {
    case ProgressOperation::kOpen:
      ShowProgress(ViewOf(title), ViewOf(text), percent);
      if (box != nullptr) *box = &*g_progress;
      break;
    case ProgressOperation::kUpdate:
      if (box == nullptr) return EFI_UNSUPPORTED;
      ShowProgress(title != nullptr ? ViewOf(title) : g_progress->title,
                   text != nullptr ? ViewOf(text) : g_progress->message, percent);
      break;
    case ProgressOperation::kClose:
      CloseProgress();
      // The caller may go on working for long.
      CGuiApplication::Instance().PaintNow();
      break;
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
