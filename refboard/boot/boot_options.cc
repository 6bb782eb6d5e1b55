#include "refboard/boot/boot_options.h"

#include <algorithm>

#include "platform/protocols/default_orders.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/event.h"
#include "platform/uefi/global_variables.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

// The devices that have had their option: each one's number, then its path.
constexpr VariableName kKnownBootDevices{u"KnownBootDevices", kBoardVendor};

// The VM firmware takes number 0 for its menu.
constexpr uint16_t kFirstNumber = 1;
// For a device whose option somebody else made.
constexpr uint16_t kNotOurs = 0xFFFF;

struct NumberedPath {
  uint16_t number;
  DevicePath path;
};

struct VmMenuOption {
  std::u16string name;
  Buffer value;
};

// What was taken away in this boot, to be put back when boot services end.
struct VmMenu {
  std::vector<VmMenuOption> options;
  Event at_exit;
};

ModuleState<VmMenu> g_vm_menu;

std::u16string OptionName(uint16_t number) { return NumberedVariableName(u"Boot", number); }

Buffer ReadGlobal(const std::u16string& name) {
  return ReadVariableAlloc({name.c_str(), EFI_GLOBAL_VARIABLE});
}

void WriteGlobal(const std::u16string& name, ByteView value) {
  const EFI_STATUS status =
      WriteVariable({name.c_str(), EFI_GLOBAL_VARIABLE}, kStoredRuntime, value);
  if (Failed(status)) DebugPrint("board: cannot write %s: %r\n", name, status);
}

std::optional<LoadOption> ReadOption(uint16_t number) {
  return ParseLoadOption(ReadGlobal(OptionName(number)).view());
}

std::vector<uint16_t> ReadBootOrder() {
  return ArrayFrom<uint16_t>(ReadVariableAlloc(kBootOrder).view());
}

void RemoveOption(uint16_t number) {
  std::vector<uint16_t> order = ReadBootOrder();
  std::erase(order, number);
  WriteGlobal(kBootOrder.name, ElementBytes(order));
  WriteGlobal(OptionName(number), {});
}

// The number that a device had is its own while no sound option of another has taken it.
uint16_t FreeNumber(std::optional<uint16_t> had) {
  if (had && !ReadOption(*had)) return *had;
  uint16_t number = kFirstNumber;
  while (ReadGlobal(OptionName(number))) ++number;
  return number;
}

uint16_t AddOption(const LoadOption& option, std::optional<uint16_t> had) {
  std::vector<uint16_t> order = ReadBootOrder();
  const uint16_t number = FreeNumber(had);
  std::erase(order, number);
  order.push_back(number);
  WriteGlobal(OptionName(number), LoadOptionBytes(option));
  WriteGlobal(kBootOrder.name, ElementBytes(order));
  DebugPrint("board: new option %s, %s\n", OptionName(number), option.description);
  return number;
}

// The numbers of the global variables with this prefix, lowest first.
std::vector<uint16_t> NumbersOf(std::u16string_view prefix) {
  std::vector<uint16_t> numbers;
  for (const ListedVariable& variable : ListVariables()) {
    const std::optional<uint16_t> number = NumberInVariableName(prefix, variable.name);
    if (number && variable.vendor == EFI_GLOBAL_VARIABLE) numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::vector<NumberedPath> ListOptions() {
  std::vector<NumberedPath> options;
  for (const uint16_t number : NumbersOf(u"Boot")) {
    if (const auto option = ReadOption(number)) options.push_back({number, option->path});
  }
  return options;
}

template <typename Range>
auto* WithPath(Range& range, const DevicePath& path) {
  const auto found = std::find_if(range.begin(), range.end(), [&path](const auto& element) {
    return element.path.view() == path.view();
  });
  return found != range.end() ? &*found : nullptr;
}

const NumberedPath* WithNumber(std::span<const NumberedPath> options, uint16_t number) {
  const auto found = std::ranges::find(options, number, &NumberedPath::number);
  return found != options.end() ? &*found : nullptr;
}

std::vector<NumberedPath> ReadKnownDevices() {
  const Buffer value = ReadVariableAlloc(kKnownBootDevices);
  std::vector<NumberedPath> devices;
  for (ByteReader in(value.view()); !in.at_end();) {
    const uint16_t number = in.U16();
    const auto path = DevicePathView::Check(Clip(value.view(), in.position()));
    if (!path) break;
    in.Skip(path->bytes().size());
    devices.push_back({number, DevicePath(*path)});
  }
  return devices;
}

void WriteKnownDevices(std::span<const NumberedPath> devices) {
  ByteWriter out;
  for (const NumberedPath& device : devices) {
    out.U16(device.number).Append(device.path.view().bytes());
  }
  WriteVariable(kKnownBootDevices, kStoredBootOnly, out.bytes());
}

// What an operating system has installed comes first, then the devices in the board's order.
void WriteDefaultBootOrder(std::span<const NumberedPath> devices) {
  const std::vector<NumberedPath> options = ListOptions();
  std::vector<uint16_t> order;
  for (const NumberedPath& option : options) {
    if (WithPath(devices, option.path) == nullptr) order.push_back(option.number);
  }
  for (const NumberedPath& device : devices) {
    for (const NumberedPath& option : options) {
      if (option.path.view() == device.path.view()) order.push_back(option.number);
    }
  }
  WriteVariable(kDefaultBootOrder, kStoredBootOnly, ElementBytes(order));
}

void RemoveHotKeysOf(uint16_t option) {
  for (const uint16_t number : NumbersOf(u"Key")) {
    const std::u16string name = NumberedVariableName(u"Key", number);
    const std::optional<KeyOption> key =
        ReadVariable<KeyOption>({name.c_str(), EFI_GLOBAL_VARIABLE});
    if (key && key->option == option) WriteGlobal(name, {});
  }
}

bool IsVmMenuOption(const LoadOption& option) {
  return (option.attributes & LOAD_OPTION_CATEGORY_APP) &&
         option.path.view().front().kind == kFirmwareVolumeNode;
}

// Nothing may be allocated here, so the bytes were kept whole.
void EFIAPI PutBackVmMenuOptions(EFI_EVENT, void*) {
  for (const VmMenuOption& option : g_vm_menu->options) {
    Runtime().SetVariable(option.name.c_str(), &EFI_GLOBAL_VARIABLE, kStoredRuntime,
                          option.value.size(), option.value.data());
  }
}

// A device keeps its number while that is an option of its path. Without one it gets a new option,
// unless somebody else has made one for it.
uint16_t NumberFor(const LoadOption& offer, const NumberedPath* known,
                   std::span<const NumberedPath> options) {
  std::optional<uint16_t> had;
  if (known != nullptr && known->number != kNotOurs) {
    const NumberedPath* option = WithNumber(options, known->number);
    if (option != nullptr && option->path.view() == offer.path.view()) return known->number;
    had = known->number;
  }
  return WithPath(options, offer.path) != nullptr ? kNotOurs : AddOption(offer, had);
}

}  // namespace

EFI_STATUS RemoveVmMenuOption() {
  for (const uint16_t number : NumbersOf(u"Boot")) {
    const std::optional<LoadOption> option = ReadOption(number);
    if (!option || !IsVmMenuOption(*option)) continue;
    std::u16string name = OptionName(number);
    g_vm_menu->options.push_back({name, ReadGlobal(name)});
    RemoveHotKeysOf(number);
    RemoveOption(number);
  }
  if (g_vm_menu->options.empty()) return EFI_SUCCESS;
  return g_vm_menu->at_exit.Create(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_CALLBACK,
                                   PutBackVmMenuOptions, nullptr);
}

void RefreshBootOptions(std::span<const LoadOption> offers) {
  const std::vector<NumberedPath> known = ReadKnownDevices();
  for (const NumberedPath& device : known) {
    if (device.number == kNotOurs || WithPath(offers, device.path) != nullptr) continue;
    const std::optional<LoadOption> option = ReadOption(device.number);
    if (option && option->path.view() == device.path.view()) RemoveOption(device.number);
  }

  const std::vector<NumberedPath> options = ListOptions();
  std::vector<NumberedPath> present;
  for (const LoadOption& offer : offers) {
    // Two copies of one disk have the same short path.
    if (WithPath(present, offer.path) != nullptr) continue;
    present.push_back({NumberFor(offer, WithPath(known, offer.path), options), offer.path});
  }
  WriteKnownDevices(present);
  WriteDefaultBootOrder(present);
}

}  // namespace orvo::refboard
