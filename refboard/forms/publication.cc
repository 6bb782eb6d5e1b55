/*
 * Puts the board's forms into the HII database and serves the browser's calls about them.
 * PublishBoardForms makes a driver handle with a device path and the Config Access protocol, then
 * adds the package list to it. Callback passes a question's events to the handler that
 * HandleQuestion stored, and SetBoardText rewrites strings in the published list. All of them
 * share the one Publication in g_forms.
 */
#include "refboard/forms/publication.h"

#include <string>
#include <vector>

#include "platform/runtime/module_state.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"
#include "refboard/forms/buffer_varstores.h"

namespace orvo::refboard {
namespace {

struct HandledQuestion {
  EFI_QUESTION_ID id;
  QuestionHandler handler;
};

struct Publication {
  // This body runs before the members are destroyed, so the package list goes while the path and
  // the access protocol still exist. The package is set only after the database was found, so
  // testing it covers both.
  ~Publication() {
    if (package != nullptr) database->RemovePackageList(database, package);
  }

  // Configuration routing finds a driver by its device path.
  DevicePath path;
  // Installed by address, so it must stay in place while published. The path and this come before
  // the PublishedProtocol members, and so are destroyed after them.
  EFI_HII_CONFIG_ACCESS_PROTOCOL access = {};
  PublishedProtocol published_path;
  PublishedProtocol published_access;

  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  EFI_HII_HANDLE package = nullptr;
  std::vector<HandledQuestion> questions;
};

ModuleState<Publication> g_forms;

EFI_STATUS EFIAPI Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action,
                           EFI_QUESTION_ID id, uint8_t /*type*/, void* /*value*/,
                           EFI_BROWSER_ACTION_REQUEST* /*request*/) {
  // The first handler registered for an id wins, and a second one for the same id is never called.
  for (const HandledQuestion& question : g_forms->questions) {
    if (question.id == id) return question.handler(action);
  }
  return EFI_UNSUPPORTED;
}

EFI_STATUS InstallDriverHandle(Publication& forms) {
  forms.path.Append(kHardwareVendorNode, BytesOf(board_forms::kFormsetGuid));
  const EFI_STATUS status =
      forms.published_path.Install(const_cast<EFI_DEVICE_PATH_PROTOCOL*>(forms.path.get()));
  if (Failed(status)) return status;
  forms.access = {ExtractBufferVarstore, RouteBufferVarstore, Callback};
  // Installed on the handle that already has the device path, so that both belong to one driver.
  return forms.published_access.Install(&forms.access, forms.published_path.handle());
}

// Separated by ';'.
std::string PackageLanguages(EFI_HII_STRING_PROTOCOL* strings, EFI_HII_HANDLE package) {
  std::string languages(1, '\0');
  size_t size = 0;
  // The first call, with a size of zero, only asks for the size needed. If it sets none, the
  // second call fails too and the result is empty.
  strings->GetLanguages(strings, package, languages.data(), &size);
  languages.resize(size);
  if (Failed(strings->GetLanguages(strings, package, languages.data(), &size))) return {};
  // The size includes the terminating null, which is cut off here.
  return languages.substr(0, languages.find('\0'));
}

}  // namespace

EFI_STATUS PublishBoardForms() {
  Publication& forms = *g_forms;
  if (const EFI_STATUS status = LocateProtocol(forms.database); Failed(status)) return status;
  // The driver handle must have its device path before the list is added, as the database takes
  // the path from it.
  if (const EFI_STATUS status = InstallDriverHandle(forms); Failed(status)) return status;
  return forms.database->NewPackageList(forms.database, board_forms::kPackageList,
                                        forms.published_path.handle(), &forms.package);
}

void HandleQuestion(EFI_QUESTION_ID question, QuestionHandler handler) {
  // Touches only the list of handlers, so it works before or after the forms are published.
  g_forms->questions.push_back({question, std::move(handler)});
}

void SetBoardText(EFI_STRING_ID id, const char16_t* text) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  const EFI_HII_HANDLE package = g_forms->package;
  // A text set before the forms are published is dropped, not kept for later.
  if (strings == nullptr || package == nullptr) return;

  const std::string languages = PackageLanguages(strings, package);
  for (size_t start = 0; start < languages.size();) {
    // For "en-US;fr-FR" the starts are 0 and 6. At the last language find gives npos, and substr
    // then stops at the end of the string.
    const std::string language = languages.substr(start, languages.find(';', start) - start);
    strings->SetString(strings, package, id, language.c_str(), text, nullptr);
    start += language.size() + 1;
  }
}

}  // namespace orvo::refboard
