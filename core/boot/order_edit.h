// Choosing an entry for one position of a priority list, such that none is doubled.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orvo {

// Choosing the marker disables the position: the later entries move up and a marker ends them.
// Choosing an entry for a disabled position makes it the last enabled one. Otherwise the two
// entries swap. Pinned entries keep their places while others move.
void EditOrder(std::span<uint16_t> order, size_t position, uint16_t choice, uint16_t marker,
               const std::function<bool(uint16_t)>& is_pinned = nullptr);

// Moves some entries behind the others. Neither kind changes its order, so that an order that was
// right at the last boot is not written again.
void MoveToEnd(std::vector<uint16_t>& order, const std::function<bool(uint16_t)>& belongs_last);

}  // namespace orvo
