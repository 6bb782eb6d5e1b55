#include "forms/parse/formset_list.h"

#include "core/strings/hii_protocols.h"
#include "forms/model/application_data.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

// How form compilers tag a formset with its class, whichever GUID they do it under.
struct [[gnu::packed]] ClassExtension {
  enum Kind : uint8_t { kClass = 3, kSubclass = 4 };

  Kind kind;
  uint16_t value;
};

ModuleState<std::optional<SendFormSelection>> g_selection;

// Asks for the size, then for the bytes.
template <typename Read>
Buffer ReadSized(Read read) {
  size_t size = 0;
  if (read(&size, nullptr) != EFI_BUFFER_TOO_SMALL) return {};
  Buffer buffer = Buffer::Allocate(size);
  if (!buffer || Failed(read(&size, buffer.data()))) return {};
  buffer.Truncate(size);
  return buffer;
}

// From the start of the first forms package to the end of the list.
ByteView FindFormsPackage(ByteView list) {
  const auto list_header = ByteReader(list).Read<EFI_HII_PACKAGE_LIST_HEADER>();
  ByteView rest = Clip(Clip(list, 0, list_header.PackageLength), sizeof(list_header));
  while (!rest.empty()) {
    const auto header = ByteReader(rest).Read<EFI_HII_PACKAGE_HEADER>();
    if (header.Type == EFI_HII_PACKAGE_END || header.Length < sizeof(header)) break;
    if (header.Type == EFI_HII_PACKAGE_FORMS) return rest;
    rest = Clip(rest, header.Length);
  }
  return {};
}

}  // namespace

std::optional<SendFormSelection>& Selection() { return *g_selection; }

std::vector<EFI_HII_HANDLE> ListHiiHandles() {
  if (Failed(LocateHiiProtocols())) return {};
  const Buffer list = ReadSized([](size_t* size, void* bytes) {
    return Hii().database->ListPackageLists(Hii().database, EFI_HII_PACKAGE_TYPE_ALL, nullptr, size,
                                            static_cast<EFI_HII_HANDLE*>(bytes));
  });
  const auto* handles = reinterpret_cast<const EFI_HII_HANDLE*>(list.data());
  return {handles, handles + list.size() / sizeof(EFI_HII_HANDLE)};
}

IfrPackage ExportFormPackage(EFI_HII_HANDLE handle) {
  // To the database, no handle means all of them.
  if (handle == nullptr || Failed(LocateHiiProtocols())) return {};
  const Buffer list = ReadSized([handle](size_t* size, void* bytes) {
    return Hii().database->ExportPackageLists(Hii().database, handle, size, bytes);
  });
  const ByteView forms = FindFormsPackage(list.view());
  IfrPackage package = IfrPackage::Check(forms);
  if (!package && !forms.empty()) {
    DebugPrint("Refused the forms of package list %g\n", ByteReader(list.view()).Read<EFI_GUID>());
  }
  return package;
}

FormsetIdRecord ReadFormsetClass(const IfrPackage& package) {
  FormsetIdRecord id{.guid = package.formset().As<EFI_IFR_FORM_SET>().Guid};
  for (const IfrOpcode opcode : package.formset().Scope()) {
    if (opcode.code() != EFI_IFR_GUID_OP) continue;
    const auto extension = ByteReader(opcode.After<EFI_IFR_GUID>()).Read<ClassExtension>();
    if (extension.kind == ClassExtension::kClass) id.formset_class = extension.value;
    if (extension.kind == ClassExtension::kSubclass) {
      id.subclass = extension.value;
      break;
    }
  }
  return id;
}

EFI_STATUS ListFormsetHandles() {
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  for (const EFI_HII_HANDLE handle : Selection() ? Selection()->handles : ListHiiHandles()) {
    const IfrPackage package = ExportFormPackage(handle);
    if (!package || FindFormsetEntry(handle) != nullptr) continue;
    AppData().formsets.push_back(
        {.hii_handle = handle, .package = package, .id = ReadFormsetClass(package)});
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
