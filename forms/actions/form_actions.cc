#include "forms/actions/form_actions.h"

#include <algorithm>

#include "core/strings/hii_strings.h"
#include "core/variables/variable_storage.h"
#include "forms/conditions/conditions.h"
#include "forms/model/lookup.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

class PageWalk {
 public:
  explicit PageWalk(PageNumber first) : visited_(Tables().pages.size()) { MarkPageVisited(first); }

  // The controls with a value of their own, by variable. The orders and the language are stored in
  // another form than their questions see, and are left to the save.
  std::vector<std::vector<const ControlRecord*>> ControlsByVariable() {
    std::vector<std::vector<const ControlRecord*>> controls(Tables().variables.size());
    for (size_t next = 0; next < pages_.size(); ++next) {
      for (size_t i = 0; const ControlRecord* control = GetPageControl(pages_[next], i); ++i) {
        if (IsLink(*control)) MarkPageVisited(control->destination_page);
        if (control->value_width == 0 || IsOrderVariable(control->variable) ||
            control->variable == var::kLanguage) {
          continue;
        }
        controls[control->variable].push_back(control);
      }
    }
    return controls;
  }

 private:
  bool IsPageVisited(PageNumber page) const { return visited_[page]; }

  void MarkPageVisited(PageNumber page) {
    if (page >= visited_.size() || IsPageVisited(page)) return;
    visited_[page] = true;
    pages_.push_back(page);
  }

  std::vector<bool> visited_;
  std::vector<PageNumber> pages_;
};

template <typename Byte>
std::span<Byte> PlaceOf(const ControlRecord& control, std::span<Byte> variable) {
  return Clip(variable, control.value_offset, control.value_width);
}

EFI_STATUS SubmitVariable(VariableIndex index, std::span<const ControlRecord* const> controls) {
  const Buffer stored = ReadVariableByIndex(index);
  const Buffer edited = CopyCachedVariable(index);
  if (!edited) return EFI_SUCCESS;

  // Where the stored value is missing or short, the cache has the only bytes there are.
  Buffer merged = Buffer::Allocate(std::max(stored.size(), edited.size()));
  if (!merged) return EFI_OUT_OF_RESOURCES;
  CopyBytes(merged.bytes(), edited.view());
  CopyBytes(merged.bytes(), stored.view());
  for (const ControlRecord* control : controls) {
    CopyBytes(PlaceOf(*control, merged.bytes()), PlaceOf(*control, edited.view()));
  }
  if (SameBytes(merged.view(), stored.view())) return EFI_SUCCESS;

  const EFI_STATUS status = WriteVariableByIndex(index, merged.view());
  // That reloaded the cache entry, which must keep what was edited on other forms.
  AccessVariableCache(kWrite, Caches().edited, index, 0, edited.view());
  return status;
}

void DiscardVariable(VariableIndex index, std::span<const ControlRecord* const> controls) {
  const Buffer stored = ReadVariableByIndex(index);
  for (const ControlRecord* control : controls) {
    AccessVariableCache(kWrite, Caches().edited, index, control->value_offset,
                        PlaceOf(*control, stored.view()));
  }
}

void ApplyExpressionDefault(const ControlRecord& control, uint16_t default_id) {
  std::vector<uint8_t> value = EvaluateDefaultExpression(control);
  if (value.empty()) return;
  value.resize(control.value_width);
  UpdateControlValue(control, value);
  if (default_id == EFI_HII_DEFAULT_CLASS_MANUFACTURING) {
    AccessVariableCache(kWrite, Caches().standard_defaults, control.variable, control.value_offset,
                        value);
  }
}

}  // namespace

EFI_STATUS SubmitFormValues(PageNumber page) {
  if (GetPageByIndex(page) == nullptr) return EFI_INVALID_PARAMETER;
  const auto controls = PageWalk(page).ControlsByVariable();
  EFI_STATUS status = EFI_SUCCESS;
  for (VariableIndex index = 0; index < controls.size(); ++index) {
    if (controls[index].empty()) continue;
    status = FirstError(status, SubmitVariable(index, controls[index]));
  }
  FreeVariableSnapshot();
  return status;
}

void ReportFailedSave() {
  if (const auto* screen = LocateProtocol<PostScreenProtocol>()) {
    screen->DisplayMessageBox(TextOf(Text::kError).c_str(), TextOf(Text::kSaveFailed).c_str(),
                              BoxType::kOk, nullptr);
  }
}

EFI_STATUS DiscardFormValues(PageNumber page) {
  if (GetPageByIndex(page) == nullptr) return EFI_INVALID_PARAMETER;
  const auto controls = PageWalk(page).ControlsByVariable();
  for (VariableIndex index = 0; index < controls.size(); ++index) {
    if (!controls[index].empty()) DiscardVariable(index, controls[index]);
  }
  return EFI_SUCCESS;
}

EFI_STATUS ApplyDefaultStore(const ControlRecord& button, uint16_t default_id) {
  const PageRecord* page = GetPageByIndex(button.page);
  if (page == nullptr || page->hii_handle == nullptr) return EFI_UNSUPPORTED;
  for (size_t i = 0; const ControlRecord* control = GetPageControl(page->number, i); ++i) {
    if (control->value_width == 0 || control->type == ControlType::kPassword) continue;
    if (control->flags.default_is_expression) {
      ApplyExpressionDefault(*control, default_id);
      continue;
    }
    for (const ControlDefaults::InStore& store : control->defaults.stores) {
      if (store.default_id == default_id) UpdateControlValue(*control, store.value);
    }
    // A check box or an option may give the standard default by a flag, which names no store.
    if (default_id == EFI_HII_DEFAULT_CLASS_STANDARD && control->defaults.stores.empty() &&
        control->defaults.width() != 0 && !IsOrderVariable(control->variable)) {
      UpdateControlValue(*control, control->defaults.standard);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS FillDefaultsFromControls(VariableCache& cache, DefaultKind kind) {
  if (const EFI_STATUS status = ReadVariableSnapshot(cache); Failed(status)) return status;
  ForEachControl([&](const ControlRecord& control) {
    if (IsNvramVariable(control.variable, Tables().variables[control.variable])) return;
    const ControlDefaults& defaults = control.defaults;
    const ByteView value =
        kind == DefaultKind::kStandard ? defaults.standard : defaults.manufacturing;
    AccessVariableCache(kWrite, cache, control.variable, control.value_offset,
                        Clip(value, 0, control.value_width));
  });
  return EFI_SUCCESS;
}

}  // namespace orvo
