#include "forms/parse/ref_links.h"

#include "core/strings/hii_strings.h"
#include "forms/model/lookup.h"
#include "forms/seams/graphical_front_end.h"

namespace orvo {
namespace {

std::optional<std::u16string> DevicePathText(const ControlRecord& control, EFI_STRING_ID id) {
  if (id == 0 || id == kNoString) return std::nullopt;
  return StringById(control.hii_handle, id);
}

PageNumber PageOfDevice(std::u16string_view path, PageNumber otherwise) {
  if (path.empty()) return otherwise;
  const std::vector<PageRecord*> pages = FindDevicePages(path);
  return pages.empty() ? otherwise : pages.front()->number;
}

// The shortest REF has its target as its value.
void LinkByValue(const PageRecord& page, ControlRecord& control) {
  if (control.defaults.width() != sizeof(EFI_HII_REF)) return;
  const auto ref = ByteReader(control.defaults.standard).Read<EFI_HII_REF>();
  PageNumber target = page.number;
  if (const auto path = DevicePathText(control, ref.DevicePath)) {
    target = PageOfDevice(*path, page.number);
  } else if (const PageRecord* form =
                 FindPageByFormsetAndForm(EFI_GUID(ref.FormSetGuid), ref.FormId)) {
    target = form->number;
  }
  const bool found = FindControlByQuestionId(target, ref.QuestionId).has_value();
  control.destination_page = found ? target : page.number;
  control.destination_question = found ? ref.QuestionId : control.prompt;
}

bool IsAtOrAbove(const PageRecord& candidate, const PageRecord& page) {
  const PageRecord* at = &page;
  for (size_t left = Tables().pages.size(); at != nullptr && left > 0; --left) {
    if (at == &candidate) return true;
    at = at->parent != kMainPage ? GetPageByIndex(at->parent) : nullptr;
  }
  return false;
}

void LinkToFormset(const PageRecord& page, ControlRecord& control) {
  const auto ref = control.question.As<EFI_IFR_REF4>();
  if (PageRecord* target = FindPageByFormsetAndForm(EFI_GUID(ref.FormSetId), ref.FormId)) {
    control.destination_page = target->number;
    if (!IsAtOrAbove(*target, page)) target->parent = page.number;
  } else if (const PageRecord* own =
                 FindPageByFormsetAndForm(Tables().formset_ids[page.formset].guid, ref.FormId)) {
    control.destination_page = own->number;
  }
  if (const auto path = DevicePathText(control, ref.DevicePath)) {
    control.destination_page = PageOfDevice(*path, page.number);
  }
}

// The first page of its formset, or for that page the one above the formset.
PageNumber NaturalParent(const PageRecord& page) {
  const PageRecord* parent = page.flags.adopted
                                 ? GetPageByIndex(FrontEnd().AdoptionPageNumber())
                                 : FindFormsetPage(Tables().formset_ids[page.formset].guid);
  return parent != nullptr && !IsAtOrAbove(page, *parent) ? parent->number : kMainPage;
}

}  // namespace

void LinkRefTargets(const PageRecord& page, ControlRecord& control) {
  if (control.hii_handle == nullptr || control.question.code() != EFI_IFR_REF_OP) return;
  const size_t size = control.question.data().size();
  if (size == offsetof(EFI_IFR_REF4, FormId)) return LinkByValue(page, control);
  control.destination_question = control.question.As<EFI_IFR_REF4>().QuestionId;
  if (size >= offsetof(EFI_IFR_REF4, DevicePath)) LinkToFormset(page, control);
}

void ResetLostPageLinks(PageNumber lost) {
  for (PageRecord& page : Tables().pages) {
    if (page.hii_handle == nullptr) continue;
    if (page.parent == lost) page.parent = NaturalParent(page);
    for (ControlRecord* control : page.controls) {
      if (control->destination_page == lost) control->destination_page = kNoPage;
    }
  }
}

}  // namespace orvo
