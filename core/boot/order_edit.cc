#include "core/boot/order_edit.h"

#include <algorithm>

namespace orvo {
namespace {

using Entry = std::span<uint16_t>::iterator;

// Moves the first entry behind the others that are free to move.
void Sink(Entry first, Entry end, const std::function<bool(uint16_t)>& is_pinned) {
  for (Entry next = first + 1; next < end; ++next) {
    if (is_pinned && is_pinned(*next)) continue;
    std::iter_swap(first, next);
    first = next;
  }
}

}  // namespace

void EditOrder(std::span<uint16_t> order, size_t position, uint16_t choice, uint16_t marker,
               const std::function<bool(uint16_t)>& is_pinned) {
  if (position >= order.size() || order[position] == choice) return;
  const Entry edited = order.begin() + static_cast<ptrdiff_t>(position);
  const Entry held = std::find(order.begin(), order.end(), choice);

  if (choice == marker) {
    *edited = marker;
    Sink(edited, order.end(), is_pinned);
  } else if (*edited != marker) {
    if (held != order.end()) *held = *edited;
    *edited = choice;
  } else if (held != order.end()) {
    Sink(held, std::find(held, order.end(), marker), is_pinned);
  } else {
    *std::find(order.begin(), order.end(), marker) = choice;
  }
}

void MoveToEnd(std::vector<uint16_t>& order, const std::function<bool(uint16_t)>& belongs_last) {
  std::vector<uint16_t> last;
  std::copy_if(order.begin(), order.end(), std::back_inserter(last), belongs_last);
  std::erase_if(order, belongs_last);
  order.insert(order.end(), last.begin(), last.end());
}

}  // namespace orvo
