#include "forms/questions/values.h"

#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_storage.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/config/config_access.h"

namespace orvo {
namespace {

uint8_t ClockStorage(const ControlRecord& control) {
  if (!control.question) return QF_DATE_STORAGE_TIME;
  return control.question.As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE;
}

bool IsDateOrTime(const ControlRecord& control) {
  return control.type == ControlType::kDate || control.type == ControlType::kTime;
}

EFI_STATUS ReadCachedDateTime(const ControlRecord& control, EFI_TIME& time) {
  std::array<uint8_t, sizeof(EFI_HII_DATE)> bytes = {};
  const EFI_STATUS status = ReadControlValue(control, bytes);
  if (Failed(status)) return status;
  ByteReader in(bytes);
  if (control.type == ControlType::kDate) {
    time.Year = in.U16();
    time.Month = in.U8();
    time.Day = in.U8();
  } else {
    time.Hour = in.U8();
    time.Minute = in.U8();
    time.Second = in.U8();
  }
  return EFI_SUCCESS;
}

EFI_STATUS WriteCachedDateTime(const ControlRecord& control, const EFI_TIME& time) {
  EFI_TIME stored;
  ReadCachedDateTime(control, stored);
  const auto checked = [&](uint8_t EFI_TIME::*field, uint8_t highest, uint8_t fallback) {
    if (time.*field <= highest) return time.*field;
    return stored.*field <= highest ? stored.*field : fallback;
  };
  const auto write = [&control](auto value) {
    return WriteCachedValue(control.variable, control.value_offset,
                            Clip(BytesOf(value), 0, control.value_width));
  };
  if (control.type == ControlType::kDate) {
    return write(
        EFI_HII_DATE{time.Year, checked(&EFI_TIME::Month, 12, 1), checked(&EFI_TIME::Day, 31, 1)});
  }
  return write(EFI_HII_TIME{checked(&EFI_TIME::Hour, 23, 0), checked(&EFI_TIME::Minute, 59, 0),
                            checked(&EFI_TIME::Second, 59, 0)});
}

// False when the variable is missing or too short to hold the value.
bool ReadStoredValue(const ControlRecord& control, MutableBytes value) {
  const VariableRecord* record = GetVariableByIndex(control.variable);
  if (record == nullptr) return false;
  if (record->flags.memory_only) return !Failed(ReadControlValue(control, value));
  if (IsNvramVariable(control.variable, *record)) {
    const Buffer stored = ReadVariableByIndex(control.variable);
    return CopyBytes(value, Clip(stored.view(), control.value_offset)) == value.size();
  }
  return control.value_offset + value.size() <= record->size &&
         !Failed(ExtractVariableData(control.variable, control.value_offset, value));
}

}  // namespace

EFI_STATUS ReadControlValue(const ControlRecord& control, MutableBytes value) {
  ZeroBytes(value);
  const EFI_STATUS status =
      ReadCachedValue(control.variable, control.value_offset, Clip(value, 0, control.value_width));
  // A value that lives in memory alone is zero until it is first written.
  const VariableRecord* record = GetVariableByIndex(control.variable);
  return record != nullptr && record->flags.memory_only ? EFI_SUCCESS : status;
}

EFI_STATUS UpdateControlValue(const ControlRecord& control, ByteView value) {
  value = Clip(value, 0, control.value_width);
  std::vector<uint8_t> cached(value.size());
  const bool same = !Failed(ReadControlValue(control, cached)) && SameBytes(cached, value);
  WipeBytes(cached);
  return same ? EFI_SUCCESS : WriteCachedValue(control.variable, control.value_offset, value);
}

bool IsOrderVariable(VariableIndex index) {
  return index == var::kBootOrder || index == var::kDriverOrder || index == var::kLegacyDevOrder;
}

EFI_STATUS ReadDateTimeValue(const ControlRecord& control, EFI_TIME& time) {
  switch (ClockStorage(control)) {
    case QF_DATE_STORAGE_NORMAL:
      return ReadCachedDateTime(control, time);
    case QF_DATE_STORAGE_TIME:
      return Runtime().GetTime(&time, nullptr);
    case QF_DATE_STORAGE_WAKEUP: {
      bool enabled = false;
      bool pending = false;
      return Runtime().GetWakeupTime(&enabled, &pending, &time);
    }
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS WriteDateTimeValue(const ControlRecord& control, const EFI_TIME& time) {
  switch (ClockStorage(control)) {
    case QF_DATE_STORAGE_NORMAL:
      return WriteCachedDateTime(control, time);
    case QF_DATE_STORAGE_TIME:
      return Runtime().SetTime(&time);
    case QF_DATE_STORAGE_WAKEUP:
      return Runtime().SetWakeupTime(true, &time);
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS RefreshControlValue(const ControlRecord& control) {
  if (IsDateOrTime(control) && ClockStorage(control) != QF_DATE_STORAGE_NORMAL) return EFI_SUCCESS;
  // The cached orders are marked, so no stored entry may be put among them.
  if (control.value_width == 0 || IsOrderVariable(control.variable)) return EFI_SUCCESS;

  std::vector<uint8_t> stored(control.value_width);
  if (!ReadStoredValue(control, stored)) return EFI_SUCCESS;
  std::vector<uint8_t> cached(control.value_width);
  AccessVariableCache(kRead, Caches().edited, control.variable, control.value_offset, cached);
  if (cached != stored) {
    AccessVariableCache(kWrite, Caches().edited, control.variable, control.value_offset, stored);
  } else if (control.flags.interactive) {
    ControlCallback(control, EFI_BROWSER_ACTION_RETRIEVE);
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
