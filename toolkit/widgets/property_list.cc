#include "toolkit/widgets/property_list.h"

#include "toolkit/render/screen.h"
#include "toolkit/widgets/properties.h"

namespace orvo {
namespace {

void KeepProportions(PropertyList design, std::vector<PropertyRecord>& scaled) {
  const bool wide = GuiScaleX() > GuiScaleY();
  const Axis stretched = wide ? Axis::kX : Axis::kY;
  const Property<int>& place = wide ? property::kX : property::kY;
  const Property<int>& extent = wide ? property::kWidth : property::kHeight;
  const std::optional<int> length = design.Find(extent);
  if (!length) return;
  const int kept = Scale(wide ? Axis::kY : Axis::kX, *length);
  const int slack = Scale(stretched, *length) - kept;
  for (PropertyRecord& record : scaled) {
    if (record.id == extent.id) record.number = kept;
    if (record.id == place.id) record.number += slack / 2;
  }
}

}  // namespace

PropertyList::IdBits PropertyList::HeldIds(std::span<const PropertyRecord> records) {
  IdBits held = {};
  for (const PropertyRecord& record : records) {
    const auto [word, bit] = BitOf(record.id);
    held[word] |= bit;
  }
  return held;
}

const PropertyRecord* PropertyList::FindHeldRecord(PropertyId id) const {
  for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
    if (record->id == id) return &*record;
  }
  return nullptr;
}

std::vector<PropertyRecord> ScaleProperties(PropertyList list) {
  std::vector<PropertyRecord> scaled(list.begin(), list.end());
  for (PropertyRecord& record : scaled) {
    if (record.scaled_along) record.number = Scale(*record.scaled_along, record.number);
    record.scaled_along.reset();
  }
  if (list.Find(property::kKeepProportions).value_or(false)) KeepProportions(list, scaled);
  return scaled;
}

}  // namespace orvo
