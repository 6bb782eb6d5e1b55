// Another driver with forms (sample.forms), for the host and the virtual machine alike. It logs
// each call that it gets as "sample: ...", and answers some questions in a way of its own:
//
//   Level   13 is refused and 99 becomes 50; once changed, it is copied to Mirror by
//   BrowserCallback. Quiet   Every callback is unsupported. Tick    Counts in Ticks, behind the
//   browser's back, and signals its refresh group. Add, Replace and Remove Forms do that with a
//   second formset (extra.forms).
//
// Its one controller starts out as requiring repair.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/component_name.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"

namespace orvo::test {

// For a program that wants to show the sample's forms.
struct SampleFormsProtocol {
  static constexpr EFI_GUID kGuid = Guid("3A9E5D71-C084-4B6A-85F2-D17B94E0A3C6");

  EFI_HII_HANDLE forms = nullptr;
};

// Where the driver keeps what is routed to its buffer, and to its name/value store.
inline constexpr VariableName kSampleSaved{u"SampleSaved", SampleFormsProtocol::kGuid};
inline constexpr VariableName kSampleCount{u"Count", SampleFormsProtocol::kGuid};
inline constexpr VariableName kSampleOwner{u"Owner", SampleFormsProtocol::kGuid};
inline constexpr VariableName kExtraSaved{u"ExtraSaved", SampleFormsProtocol::kGuid};

// There is one at a time.
class SampleDriver {
 public:
  SampleDriver();
  SampleDriver(const SampleDriver&) = delete;
  SampleDriver& operator=(const SampleDriver&) = delete;
  ~SampleDriver();

  EFI_STATUS Start();

  void AddExtraForms();
  void ReplaceExtraForms(ByteView package_list);
  void RemoveExtraForms();

  EFI_HANDLE handle() const { return main_.path.handle(); }
  EFI_HII_HANDLE forms() const { return sample_.forms; }
  EFI_HII_HANDLE extra_forms() const { return extra_forms_; }

  EFI_DRIVER_HEALTH_STATUS health = EfiDriverHealthStatusRepairRequired;

 private:
  // Configuration routing finds a driver by its device path.
  struct Device {
    EFI_STATUS Publish(const EFI_GUID& vendor, EFI_HII_CONFIG_ACCESS_PROTOCOL& access);

    DevicePath nodes;
    PublishedProtocol path;
    PublishedProtocol config_access;
  };

  EFI_HII_DATABASE_PROTOCOL* database_ = nullptr;
  EFI_HII_CONFIG_ACCESS_PROTOCOL access_;
  EFI_HII_CONFIG_ACCESS_PROTOCOL extra_access_;
  EFI_DRIVER_HEALTH_PROTOCOL health_;
  EFI_COMPONENT_NAME2_PROTOCOL names_;
  SampleFormsProtocol sample_;
  EFI_HII_HANDLE extra_forms_ = nullptr;

  Device main_;
  Device extra_;
  PublishedProtocol published_health_;
  PublishedProtocol published_names_;
  PublishedProtocol published_sample_;
};

}  // namespace orvo::test
