/*
 * Serves two formsets through config access protocols, each on a device handle of its own.
 * Requests for configuration reach ExtractConfig and RouteConfig, which read and write a UEFI
 * variable per buffer store, or one variable per named element. Callback answers the browser's
 * question events by question id, and may change the value, log, or ask the browser to apply or
 * leave. The protocol functions get no object of ours, so they reach the driver through g_driver,
 * which the constructor sets and the destructor clears. Start must succeed before the forms can be
 * used.
 */
#include "tests/support/forms/sample_driver.h"

#include "core/strings/config_hex.h"
#include "core/strings/text_tools.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/event.h"
#include "platform/uefi/ifr.h"
#include "tests/support/forms/extra.forms.h"
#include "tests/support/forms/extra_replaced.forms.h"
#include "tests/support/forms/sample.forms.h"

namespace orvo::test {
namespace {

namespace question = sample_forms::question;
using Access = EFI_HII_CONFIG_ACCESS_PROTOCOL;

constexpr EFI_GUID kTickedGroup = Guid("5C1B7E38-92D4-4F06-B8A1-3E6D0C47F925");
constexpr uint8_t kRefusedLevel = 13;
constexpr uint8_t kTopLevel = 99;
constexpr uint8_t kLevelInPlaceOfTop = 50;

// The one live driver. OnText, OnPress and the health functions dereference it without a test, so
// they may run only between the constructor and the destructor.
SampleDriver* g_driver = nullptr;

// A buffer varstore and the variable behind it.
struct Store {
  // Starts from the defaults and lays the variable over them, so the result has the size of the
  // defaults even when nothing has been written yet.
  std::vector<uint8_t> Read() const {
    std::vector<uint8_t> bytes(first.begin(), first.end());
    CopyBytes(bytes, ReadVariableAlloc(variable).view());
    return bytes;
  }
  EFI_STATUS Write(ByteView bytes) const { return WriteVariable(variable, kStoredBootOnly, bytes); }

  VariableName variable;
  ByteView first;  // What it holds until it is written.
};

// Both stores have static storage because they are template arguments of ExtractConfig and
// RouteConfig.
constexpr Store kMainStore{kSampleSaved, sample_forms::defaults::kBuffer};
constexpr Store kExtraStore{kExtraSaved, extra_forms::defaults::kExtra};

// What follows the header, which ends with the path.
std::u16string_view BodyOf(std::u16string_view text) {
  // The search for the next ampersand starts at 1 to pass the one that begins "&PATH=". For
  // "&PATH=01&OFFSET=0" it is found at 8, and the body starts at 9. The clamps turn a header with
  // nothing after its path into an empty body; for empty text, size() - 1 wraps round and the + 1
  // brings it back to 0.
  text.remove_prefix(std::min(text.find(u"&PATH="), text.size()));
  return text.substr(std::min(text.find(u'&', 1), text.size() - 1) + 1);
}

// An element's value is kept as the digits that it came in.
EFI_STATUS ExtractElement(std::u16string_view request, char16_t** results) {
  // The whole body is taken as one name, and copied because a variable name must end in a null,
  // which a view does not promise.
  const std::u16string name(BodyOf(request));
  const Buffer digits = ReadVariableAlloc({name.c_str(), SampleFormsProtocol::kGuid});
  // An element that was never routed reads as "00".
  const std::u16string value = digits ? TextInField<char16_t>(digits.view()) : u"00";
  *results = DuplicateString(std::u16string(request) + u'=' + value).release();
  return EFI_SUCCESS;
}

// Stores the characters and not the number: "Count=002A" writes the four UTF-16 digits 002A, eight
// bytes, to the variable Count. ExtractElement can then return them with their leading zeros.
EFI_STATUS RouteElement(std::u16string_view body) {
  const std::u16string name(body.substr(0, body.find(u'=')));
  const std::u16string_view digits = LeadingHexDigits(body.substr(name.size() + 1));
  return WriteVariable({name.c_str(), SampleFormsProtocol::kGuid}, kStoredBootOnly,
                       ElementBytes(digits));
}

// The store is a template argument because the protocol holds plain function pointers, which leave
// no room for a context.
template <const Store& kStore>
EFI_STATUS EFIAPI ExtractConfig(Access*, const char16_t* request, const char16_t** progress,
                                char16_t** results) {
  *progress = request;
  if (request == nullptr) return EFI_NOT_FOUND;
  // A body that begins with OFFSET= asks for blocks of the buffer; anything else is the name of an
  // element.
  if (!BodyOf(request).starts_with(u"OFFSET=")) return ExtractElement(request, results);
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  const std::vector<uint8_t> bytes = kStore.Read();
  return routing->BlockToConfig(routing, request, bytes.data(), bytes.size(), results, progress);
}

template <const Store& kStore>
EFI_STATUS EFIAPI RouteConfig(Access*, const char16_t* configuration, const char16_t** progress) {
  const std::u16string_view body = BodyOf(configuration);
  if (!body.starts_with(u"OFFSET=")) {
    DebugPrint("sample: route %s\n", body);
    return RouteElement(body);
  }
  DebugPrint("sample: route %s\n", kStore.variable.name);
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  // ConfigToBlock changes just the blocks that the configuration names, so it works on the present
  // contents; starting from zeros would wipe the other questions.
  std::vector<uint8_t> bytes = kStore.Read();
  size_t size = bytes.size();
  const EFI_STATUS status =
      routing->ConfigToBlock(routing, configuration, bytes.data(), &size, progress);
  // When the conversion fails the variable is left as it was.
  return Failed(status) ? status : kStore.Write(bytes);
}

// The level in the browser's copy of the buffer, whose digits run from its last byte to its first.
int BrowsersLevel() {
  // Asks for the browser's current data, with no formset or name given. The -1 for a failure shows
  // up in the log in place of a level.
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  std::array<char16_t, 256> text = {};
  size_t size = sizeof(text);
  if (Failed(browser->BrowserCallback(browser, &size, text.data(), true, nullptr, nullptr))) {
    return -1;
  }
  const std::u16string_view answer = text.data();
  return HexStringToBuffer(
      answer.substr(answer.rfind(u'=') + 1))[sample_forms::offset::kBufferLevel];
}

EFI_STATUS MirrorLevel(uint8_t level) {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  // For level 50 the text is "OFFSET=4&WIDTH=1&VALUE=32". The size passed on is in bytes and
  // counts the terminating null: 26 characters make 52 bytes.
  std::u16string text = u"OFFSET=4&WIDTH=1&VALUE=" + BufferToHexString(BytesOf(level));
  size_t size = (text.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, text.data(), false, &sample_forms::kFormsetGuid,
                                  u"SampleBuffer");
}

// The names are indexed by the action's value, 0 to 4, so their order must stay that of the UEFI
// constants. Larger values print as DEFAULT.
const char* NameOf(EFI_BROWSER_ACTION action) {
  constexpr const char* kNames[] = {"CHANGING", "CHANGED", "RETRIEVE", "FORM_OPEN", "FORM_CLOSE"};
  return action < std::size(kNames) ? kNames[action] : "DEFAULT";
}

// The level refers to the browser's own value, so assigning to it changes what the browser goes on
// with. While CHANGING, 99 becomes 50 and succeeds, whereas 13 is denied. The log line comes first
// and so shows the level as it was given.
EFI_STATUS OnLevel(EFI_BROWSER_ACTION action, uint8_t type, uint8_t& level) {
  DebugPrint("sample: %a level %d, type %d, browser has %d\n", NameOf(action), level, type,
             BrowsersLevel());
  if (action == EFI_BROWSER_ACTION_CHANGED) return MirrorLevel(level);
  if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  if (level == kTopLevel) level = kLevelInPlaceOfTop;
  return level == kRefusedLevel ? EFI_ACCESS_DENIED : EFI_SUCCESS;
}

// The value of a string question is a string id, which has to be looked up in the main formset's
// package list.
EFI_STATUS OnText(EFI_BROWSER_ACTION action, EFI_QUESTION_ID id, EFI_STRING_ID string) {
  if (action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  // Room for 31 characters and a null. It is zeroed so that the view below ends even if nothing is
  // read.
  std::array<char16_t, 32> text = {};
  size_t size = sizeof(text);
  strings->GetString(strings, "en-US", g_driver->forms(), string, text.data(), &size, nullptr);
  const std::u16string_view given = text.data();
  // Only the length of the secret goes to the log.
  if (id == question::kSecret) DebugPrint("sample: CHANGING secret of length %d\n", given.size());
  if (id == question::kLabelText) DebugPrint("sample: CHANGING label %s\n", given);
  return EFI_SUCCESS;
}

// Writes straight to the variable, so the browser's copy lags behind. The group is signalled after
// the write, so that whoever reads again on that signal finds the new count. The count is one byte
// and goes from 255 to 0.
void Tick() {
  std::vector<uint8_t> bytes = kMainStore.Read();
  ++bytes[sample_forms::offset::kBufferTicks];
  kMainStore.Write(bytes);
  SignalEventGroup(kTickedGroup);
}

// The first four ids only tell the browser what to do next. The others do their work here and need
// nothing from it, as does an id that is not listed.
EFI_BROWSER_ACTION_REQUEST OnPress(EFI_QUESTION_ID id) {
  if (id == question::kApply) return EFI_BROWSER_ACTION_REQUEST_FORM_APPLY;
  if (id == question::kApplyAndLeave) return EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT;
  if (id == question::kDiscardAndLeave) return EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
  if (id == question::kLeave) return EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
  if (id == question::kTick) Tick();
  if (id == question::kAddForms) g_driver->AddExtraForms();
  if (id == question::kReplaceForms)
    g_driver->ReplaceExtraForms(extra_replaced_forms::kPackageList);
  if (id == question::kRemoveForms) g_driver->RemoveExtraForms();
  return EFI_BROWSER_ACTION_REQUEST_NONE;
}

// The type behind the value pointer depends on the question: a byte for Level and Quiet, a string
// id for the two text questions.
EFI_STATUS EFIAPI Callback(Access*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID id, uint8_t type,
                           void* value, EFI_BROWSER_ACTION_REQUEST* request) {
  switch (id) {
    case question::kLevel:
      return OnLevel(action, type, *static_cast<uint8_t*>(value));
    case question::kQuiet:
      DebugPrint("sample: %a quiet %d\n", NameOf(action), *static_cast<uint8_t*>(value));
      return EFI_UNSUPPORTED;
    case question::kLabelText:
    case question::kSecret:
      return OnText(action, id, *static_cast<EFI_STRING_ID*>(value));
    default:
      // Acts on CHANGED alone, so a press that is announced with CHANGING as well is carried out
      // once.
      if (action == EFI_BROWSER_ACTION_CHANGED) *request = OnPress(id);
      return EFI_SUCCESS;
  }
}

// Answers for the driver as a whole, when the controller is null, or for its own handle; children
// and other controllers are unsupported.
EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller,
                                  EFI_HANDLE child, EFI_DRIVER_HEALTH_STATUS* status,
                                  EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* form) {
  if (child != nullptr || (controller != nullptr && controller != g_driver->handle())) {
    return EFI_UNSUPPORTED;
  }
  *status = g_driver->health;
  if (form != nullptr) *form = g_driver->forms();
  if (messages != nullptr && *status == EfiDriverHealthStatusHealthy) {
    // The zeroed second entry ends the list. The array is local, so the caller gets an allocated
    // copy, which it then owns.
    const EFI_DRIVER_HEALTH_HII_MESSAGE list[] = {
        {g_driver->forms(), sample_forms::text::kRepaired, 0}, {}};
    *messages =
        reinterpret_cast<EFI_DRIVER_HEALTH_HII_MESSAGE*>(Buffer::CopyOf(BytesOf(list)).Release());
  }
  return EFI_SUCCESS;
}

// Changes just the shared health, so the next GetHealthStatus reports healthy, along with the
// repaired message.
EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE, EFI_HANDLE, void*) {
  DebugPrint("sample: repair\n");
  g_driver->health = EfiDriverHealthStatusHealthy;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char* language,
                                const char16_t** name) {
  *name = u"Sample Driver";
  return std::string_view(language) == "en" ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE, EFI_HANDLE,
                                    const char*, const char16_t** name) {
  *name = u"Sample Controller";
  return EFI_SUCCESS;
}

}  // namespace

SampleDriver::SampleDriver()
    : access_{ExtractConfig<kMainStore>, RouteConfig<kMainStore>, Callback},
      extra_access_{ExtractConfig<kExtraStore>, RouteConfig<kExtraStore>, Callback},
      health_{GetHealthStatus, Repair},
      names_{GetDriverName, GetControllerName, "en;fr"} {
  g_driver = this;
}

// Both removals depend on a form handle being set, so a driver that was never started does not
// touch its null database_.
SampleDriver::~SampleDriver() {
  RemoveExtraForms();
  if (sample_.forms != nullptr) database_->RemovePackageList(database_, sample_.forms);
  g_driver = nullptr;
}

// Each step runs only if those before it succeeded, and the first error is returned. The main
// device comes first because handle() is the handle of its path, and the later protocols go on it.
// The forms come last, when the protocols that serve them are in place; until then the published
// sample_ holds a null handle.
EFI_STATUS SampleDriver::Start() {
  EFI_STATUS status = LocateProtocol(database_);
  if (!Failed(status)) status = main_.Publish(sample_forms::kFormsetGuid, access_);
  if (!Failed(status)) status = extra_.Publish(extra_forms::kFormsetGuid, extra_access_);
  if (!Failed(status)) status = published_health_.Install(&health_, handle());
  if (!Failed(status)) status = published_names_.Install(&names_, handle());
  if (!Failed(status)) status = published_sample_.Install(&sample_, handle());
  if (Failed(status)) return status;
  return database_->NewPackageList(database_, sample_forms::kPackageList, handle(), &sample_.forms);
}

void SampleDriver::AddExtraForms() {
  if (extra_forms_ != nullptr) return;
  database_->NewPackageList(database_, extra_forms::kPackageList, extra_.path.handle(),
                            &extra_forms_);
}

// The handle stays the same across an update. Without extra forms there is nothing to replace, and
// the call does nothing.
void SampleDriver::ReplaceExtraForms(ByteView package_list) {
  if (extra_forms_ != nullptr)
    database_->UpdatePackageList(database_, extra_forms_, package_list.data());
}

// Clears the handle as it removes the list, so a second call does nothing and AddExtraForms can
// run again.
void SampleDriver::RemoveExtraForms() {
  if (extra_forms_ != nullptr)
    database_->RemovePackageList(database_, std::exchange(extra_forms_, {}));
}

// The path is installed first, since config access goes on the handle that this yields. The vendor
// GUID sets the two devices' paths apart. The nodes live in the Device because the installed
// protocol points at them.
EFI_STATUS SampleDriver::Device::Publish(const EFI_GUID& vendor, Access& access) {
  nodes.Append(kHardwareVendorNode, BytesOf(vendor));
  const EFI_STATUS status = path.Install(const_cast<EFI_DEVICE_PATH_PROTOCOL*>(nodes.get()));
  return Failed(status) ? status : config_access.Install(&access, path.handle());
}

}  // namespace orvo::test
