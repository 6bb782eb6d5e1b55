#include "forms/parse/main_page.h"

#include <algorithm>

#include "core/setup_data/main_formset.h"
#include "forms/model/application_data.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr EFI_FORM_ID MainPageLinkTable[] = {
    main_form::kFavorites, main_form::kMain, main_form::kTuning, main_form::kAdvanced,
    main_form::kMonitor,   main_form::kBoot, main_form::kTools,  main_form::kExit};

// A blank line precedes each link, and one more sets off the links after these.
constexpr size_t kLinksInFirstGroup = 7;

struct MainPage {
  std::vector<ControlRecord*> own_controls;
  size_t own_links = 0;
  std::vector<ControlRecord*> links;
  ControlRecord blank_line{.type = ControlType::kTextLine, .flags = {.visible = 1}};
};

ModuleState<MainPage> g_main;

ControlRecord LinkTo(const PageRecord& destination) {
  return {.hii_handle = destination.hii_handle,
          .type = ControlType::kRef,
          .flags = {.visible = 1},
          .prompt = destination.title,
          .destination_page = destination.number};
}

}  // namespace

void StartMainPage(size_t links) {
  g_main->own_controls = Tables().pages[kMainPage].controls;
  g_main->own_links = links;
}

void ResetMainPage() { *g_main = {}; }

bool IsInMainPageLinkTable(const PageRecord& page) {
  return Tables().formset_ids[page.formset].guid == MAIN_SETUP_FORMSET_GUID &&
         std::count(std::begin(MainPageLinkTable), std::end(MainPageLinkTable), page.form_id) != 0;
}

ControlRecord& AddMainPageLink(const PageRecord& destination) {
  return *g_main->links.emplace_back(&AppendControlRecord(LinkTo(destination)));
}

void LinkFormsetFromMainPage(FormsetEntry& entry, const PageRecord& first_page) {
  if (entry.main_page_link == nullptr) {
    entry.main_page_link = &AddMainPageLink(first_page);
  } else {
    *entry.main_page_link = LinkTo(first_page);
  }
}

void RemoveMainPageLinks(EFI_HII_HANDLE handle) {
  for (ControlRecord* control : Tables().pages[kMainPage].controls) {
    if (control->hii_handle == handle) control->hii_handle = nullptr;
  }
}

void RebuildMainPage() {
  std::vector<ControlRecord*>& controls = Tables().pages[kMainPage].controls;
  controls = g_main->own_controls;
  size_t count = g_main->own_links;
  for (ControlRecord* link : g_main->links) {
    if (link->hii_handle == nullptr) continue;
    controls.insert(controls.end(), count++ == kLinksInFirstGroup ? 2 : 1, &g_main->blank_line);
    controls.push_back(link);
  }
}

}  // namespace orvo
