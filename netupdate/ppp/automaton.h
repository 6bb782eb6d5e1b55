// The form that the automata of LCP and IPCP share: a handler for each state that takes packets.
#pragma once

#include <span>

#include "netupdate/ppp/ppp_link.h"

namespace orvo {

struct StateRow {
  PppState state;
  PppState (*handler)(PppProtocolList& list, const PppPacket& packet);  // Gives the next state.
};

// A state without a row ignores the packet.
inline void RunAutomaton(std::span<const StateRow> table, PppState& state, PppProtocolList& list,
                         const PppPacket& packet) {
  list.lcp.ReceiveIdentifier = packet.identifier;
  const auto row = std::find_if(table.begin(), table.end(),
                                [state](const StateRow& row) { return row.state == state; });
  if (row != table.end()) state = row->handler(list, packet);
}

// For a step that is taken only if its packet went out, or its check passed.
constexpr PppState Either(EFI_STATUS status, PppState on_success, PppState on_failure) {
  return Failed(status) ? on_failure : on_success;
}

}  // namespace orvo
