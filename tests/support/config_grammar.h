// A strict reader of the HII configuration string grammar, for the strings that the engine sends.
// Drivers may be as strict as this, and some are: one stray "&" and they refuse the whole string.
//
//   <MultiConfigRequest> ::= <ConfigRequest>[&<ConfigRequest>]*
//   <ConfigRequest>      ::= <ConfigHdr><RequestElement>*
//   <RequestElement>     ::= &<BlockName> | &<Label>
//   <MultiConfigResp>    ::= <ConfigResp>[&<ConfigResp>]*
//   <ConfigResp>         ::= <ConfigHdr>[&ALTCFG=<4 digits>]<ConfigElement>*
//   <ConfigElement>      ::= &<BlockName>&VALUE=<Number> | &<Label>=<Number>
//   <ConfigHdr>          ::= GUID=<32 digits>&NAME=<4 digits a character>&PATH=<device path>
//   <BlockName>          ::= OFFSET=<Number>&WIDTH=<Number>
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvo::test {

enum class ConfigGrammar { kRequest, kResponse };

// Where the first fault is, or nothing when the whole text follows the grammar.
std::optional<size_t> ConfigGrammarFault(std::u16string_view text, ConfigGrammar grammar);

}  // namespace orvo::test
