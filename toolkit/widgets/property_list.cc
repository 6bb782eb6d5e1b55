#include "toolkit/widgets/property_list.h"

#include "toolkit/render/screen.h"

namespace orvo {

const PropertyRecord* PropertyList::FindRecord(PropertyId id) const {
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
  return scaled;
}

}  // namespace orvo
