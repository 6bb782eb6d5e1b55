#include "core/post/dialog_override.h"

#include <deque>

#include "core/boot/load_options.h"
#include "core/engine/engine_state.h"
#include "core/logo/boot_graphics_table.h"
#include "core/strings/languages.h"
#include "core/strings/text_tools.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct OverrideState {
  DialogOverrideProtocol* held = nullptr;

  // The language list in the layout that the override reads.
  std::vector<SharedLanguage> languages;
  std::deque<std::u16string> code_texts;
  size_t language_count = 0;
};

ModuleState<OverrideState> g_override;

void ListLanguages(OverrideState& state) {
  state.languages.clear();
  state.code_texts.clear();
  for (size_t index = 0; index < Languages().size(); ++index) {
    const Language& language = Languages()[index];
    const auto& code_text = state.code_texts.emplace_back(AsciiToUnicodeString(language.code));
    state.languages.push_back({language.code.c_str(), code_text.c_str(),
                               language.display_name.c_str(), DisplayNameId(index)});
  }
  state.language_count = state.languages.size();
}

// The override declines by failing the last of these.
EFI_STATUS ShareEngineData(OverrideState& state) {
  const auto share = [&state](SharedData what, void* value, void* variable) {
    return state.held->ShareData(what, 1, value, variable);
  };
  EngineState& engine = Engine();
  ListLanguages(state);
  share(SharedData::kHiiHandle, engine.OwnHiiHandle, nullptr);
  share(SharedData::kLanguages, state.languages.data(), &state.language_count);
  share(SharedData::kGraphicsOutput, engine.GraphicsOutput, nullptr);
  if (!engine.OverrideKeepsPostState) share(SharedData::kPostState, nullptr, &engine.PostState);
  share(SharedData::kLogoEnabled, nullptr, &engine.LogoEnabled);
  share(SharedData::kFlags, nullptr, static_cast<SharedFlags*>(&engine));
  share(SharedData::kSpareBootOption, nullptr, &BootOptions().spare_number);
  share(SharedData::kSpareDriverOption, nullptr, &DriverOptions().spare_number);
  share(SharedData::kBootGraphicsTable, nullptr, &BootGraphics().table);
  return share(SharedData::kBootGraphicsTableKey, nullptr, &BootGraphics().key);
}

}  // namespace

DialogOverrideProtocol* LocateDialogOverride() {
  OverrideState& state = *g_override;
  if (state.held == nullptr && Failed(LocateProtocol(state.held))) return nullptr;
  const EFI_STATUS status = ShareEngineData(state);
  state.held->Initialize(ImageHandle(), &System());
  return Failed(status) ? nullptr : state.held;
}

DialogOverrideProtocol* HeldDialogOverride() { return g_override->held; }

}  // namespace orvo
