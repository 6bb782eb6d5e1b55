// The core and the forms engine, with a script in place of the graphical setup.
//
// The variable "Script" holds lines of fields that are separated by '|': a command and its
// arguments. The log gets "script: " and the answer to each, and "script ended" after the last.

#include "core/boot/commit.h"
#include "core/defaults/user_defaults.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/config_hex.h"
#include "core/strings/format.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "forms/actions/setup_actions.h"
#include "forms/conditions/conditions.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/forms_engine.h"
#include "forms/health/driver_health.h"
#include "forms/model/application_data.h"
#include "forms/parse/formset_list.h"
#include "forms/questions/options.h"
#include "forms/questions/values.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/protocol.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

constexpr VariableName kScript{u"Script", Guid("8D3C6F20-7A15-4E9B-B4C8-52E1F07A9D63")};

using Arguments = std::span<const std::u16string_view>;

std::u16string StatusText(EFI_STATUS status) { return FormatWideUnbounded(u"%r", status); }

// Stands in for the real message box so that the script never waits for a key: the text goes to
// the log and button 0 is the answer. Callers may pass no button.
EFI_STATUS EFIAPI LogMessageBox(const char16_t* title, const char16_t* text, BoxType,
                                uint8_t* button) {
  DebugPrint("box: %s: %s\n", title, text);
  if (button != nullptr) *button = 0;
  return EFI_SUCCESS;
}

// A line for each formset of the platform-setup class that the database has, parsed or not.
std::u16string ListFormsets() {
  for (const EFI_HII_HANDLE handle : ListHiiHandles()) {
    const IfrPackage package = ExportFormPackage(handle);
    const auto formset = package.formset().As<EFI_IFR_FORM_SET>();
    if (EFI_GUID(formset.FirstClassGuid) != EFI_HII_PLATFORM_SETUP_FORMSET_GUID) continue;
    // Counts the engine's pages that carry this handle, so a formset that gave it none is logged
    // with 0.
    const auto pages =
        std::count_if(Tables().pages.begin(), Tables().pages.end(),
                      [handle](const auto& page) { return page.hii_handle == handle; });
    DebugPrint("formset: %d pages: %s\n", pages, TextOf(handle, formset.FormSetTitle));
  }
  return FormatWideUnbounded(u"%d controls", LookAtEverything());
}

// Splits the hex over lines of 512 bytes each, all with the package's number, so that they can be
// joined again: 1300 bytes make three lines.
void DumpPackage(size_t number, ByteView package) {
  constexpr size_t kBytesPerLine = 512;
  for (size_t at = 0; at < package.size(); at += kBytesPerLine) {
    DebugPrint("package %d: %s\n", number, BufferToConfigHex(Clip(package, at, kBytesPerLine)));
  }
}

// Every forms package as the database exports it, whatever the engine makes of it.
std::u16string DumpPackages() {
  EFI_HII_DATABASE_PROTOCOL* database = Hii().database;
  size_t count = 0;
  for (const EFI_HII_HANDLE handle : ListHiiHandles()) {
    size_t size = 0;
    // The first call has no room and only learns the size; the second fills the list.
    database->ExportPackageLists(database, handle, &size, nullptr);
    std::vector<uint8_t> list(size);
    database->ExportPackageLists(database, handle, &size, list.data());
    // Starts behind the list's header. A package's length includes its own header, so stepping by
    // it lands on the next one.
    for (ByteView rest = Clip(ByteView(list), sizeof(EFI_HII_PACKAGE_LIST_HEADER));
         !rest.empty();) {
      const auto header = ByteReader(rest).Read<EFI_HII_PACKAGE_HEADER>();
      // The number rises only for forms packages and runs on from one list to the next.
      if (header.Type == EFI_HII_PACKAGE_FORMS) DumpPackage(++count, rest.first(header.Length));
      rest = Clip(rest, header.Length);
    }
  }
  return u"dumped";
}

std::u16string Show(const ControlRecord& control) {
  // Indexed by the result of EvaluateControlCondition, so the order must follow its values; 2
  // prints as nothing.
  constexpr const char* kStates[] = {"shown", "hidden", "", "grey"};
  const auto state = static_cast<size_t>(EvaluateControlCondition(control));
  if (control.type != ControlType::kString) {
    return FormatWideUnbounded(u"%ld %a", NumberOf(control), kStates[state]);
  }
  // A string is read as raw bytes of the control's full width, and TextInField then takes the text
  // out of them.
  std::vector<uint8_t> text(control.value_width);
  ReadControlValue(control, text);
  return FormatWideUnbounded(u"'%s' %a", TextInField<char16_t>(text), kStates[state]);
}

// The first argument names the control. "type" and the numeric edit also need a second one, the
// new value. Any command other than show, press and type ends in the numeric edit, so
// "set|NAME|12" and "number|NAME|12" do the same.
std::u16string OnControl(std::u16string_view command, Arguments arguments) {
  const ControlRecord* control = FindControl(arguments[0]);
  if (control == nullptr) return u"no such control";
  if (command == u"show") return Show(*control);
  // A press is an edit with no bytes.
  if (command == u"press") return StatusText(Edit(*control, {}));
  if (command == u"type") return StatusText(Edit(*control, ElementBytes(arguments[1])));
  return StatusText(EditNumber(*control, StringToNumber(arguments[1], NumberSyntax::kDecimal)));
}

// The first controller of the first driver.
std::u16string Health(bool repair) {
  StoreHealthControllerCount(0);
  ControlRecord row;
  // Runs before the texts are read, so the answer shows the state after the repair. A text that is
  // missing leaves its side of the '|' empty.
  if (repair) RepairDriverHealth(row, 0);
  return HealthDriverEntryText(0).value_or(u"") + u'|' + HealthControllerEntryText(0).value_or(u"");
}

// Calls SendForm from within the script, so while EnterGraphicalSetup is still running. It takes
// the first formset that the engine knows, and there must be one.
std::u16string NestSendForm() {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  const EFI_HII_HANDLE handle = AppData().formsets.front().hii_handle;
  return StatusText(browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr));
}

std::u16string Run(std::u16string_view command, Arguments arguments) {
  // Decided by the arguments alone, before any name is compared: "save" commits the changes, but
  // "save|NAME" would be an edit of the control NAME.
  if (!arguments.empty()) return OnControl(command, arguments);
  if (command == u"formsets") return ListFormsets();
  if (command == u"packages") return DumpPackages();
  if (command == u"save") return StatusText(CommitChangedVariables());
  if (command == u"discard") return StatusText(DiscardChanges());
  if (command == u"save user defaults") return StatusText(SaveUserDefaults());
  if (command == u"restore user defaults") return StatusText(RestoreUserDefaults());
  if (command == u"health" || command == u"repair") return Health(command == u"repair");
  if (command == u"send form") return NestSendForm();
  if (command == u"stale")
    return StaleRecords().empty() ? u"none" : AsciiToUnicodeString(StaleRecords()[0]);
  // The last name is tested the other way round, so whatever matched nothing above is refused here
  // and only "defaults" goes on.
  if (command != u"defaults") return u"no such command";
  LoadDefaults(Caches().standard_defaults);
  return u"loaded";
}

class ScriptedSetup final : public GraphicalSetup {
 public:
  // Opens the forms, then runs the script line by line and logs each answer. The script runs
  // whatever OpenForms returned; that status is logged at the end and returned.
  EFI_STATUS EnterGraphicalSetup() override {
    // Replaced before the forms are opened, so that a box shown while opening them is logged too.
    LocateProtocol<PostScreenProtocol>()->DisplayMessageBox = LogMessageBox;
    Engine().InSetup = true;
    const EFI_STATUS status = OpenForms();
    // Must outlive the loop, as the lines and fields are views into it.
    const std::u16string script = TextInField<char16_t>(ReadVariableAlloc(kScript).view());
    for (const std::u16string_view line : SplitList<char16_t>(script, u'\n')) {
      // Before each command, so that it works on the forms as the package changes so far have left
      // them.
      ApplyPackageNotifications();
      const std::vector<std::u16string_view> fields = SplitList(line, u'|');
      // For "show|NAME" the command is "show" and the arguments hold just NAME; a line without '|'
      // gives no arguments.
      DebugPrint("script: %s\n", Run(fields[0], Arguments(fields).subspan(1)));
    }
    Engine().InSetup = false;
    DebugPrint("script ended after %r\n", status);
    // Unless another program is waiting for SendForm to return, this boot has done its work.
    while (!Selection()) Boot().Stall(1'000'000);
    return status;
  }
};

ModuleState<ScriptedSetup> g_setup;

}  // namespace
}  // namespace orvo::test

namespace orvo {

// The script is connected as the graphical setup before the engine's entry runs, so that the
// engine finds it in that place.
EFI_STATUS ImageMain() {
  ConnectFormsEngine();
  Seam<GraphicalSetup>::Connect(*test::g_setup);
  return SetupEngineEntry();
}

}  // namespace orvo
