#include "refboard/outside/commands.h"

#include <string>
#include <vector>

#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "refboard/outside/ports.h"

namespace orvo::refboard {
namespace {

constexpr uint16_t kDataPort = 0x3E8;
constexpr uint16_t kFifoControlPort = kDataPort + 2;
constexpr uint16_t kLineStatusPort = kDataPort + 5;
constexpr uint8_t kDeepestFifo = 0xC1;
constexpr uint8_t kDataReady = 0x01;
constexpr uint8_t kNoDevice = 0xFF;

constexpr uint64_t kPollPeriod = Milliseconds(20);
constexpr size_t kMaxLineLength = 4096;

struct Command {
  std::string_view name;
  CommandHandler handler;
};

struct CommandPort {
  std::vector<Command> commands;
  std::string line;
  Event poll;
};

ModuleState<CommandPort> g_port;

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const size_t length = std::min(line.find(' '), line.size());
    if (length > 0) words.push_back(line.substr(0, length));
    line.remove_prefix(std::min(length + 1, line.size()));
  }
  return words;
}

bool Execute(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line);
  if (words.empty() || line.size() > kMaxLineLength) return false;
  for (const Command& command : g_port->commands) {
    if (command.name == words.front()) return command.handler(std::span(words).subspan(1));
  }
  return false;
}

void EFIAPI Poll(EFI_EVENT, void*) {
  std::string& line = g_port->line;
  while (In8(kLineStatusPort) & kDataReady) {
    const char character = static_cast<char>(In8(kDataPort));
    if (character == '\n') {
      DebugPrint("command: %a\n", Execute(line) ? "done" : "refused");
      line.clear();
    } else if (line.size() <= kMaxLineLength) {
      line += character;
    }
  }
}

}  // namespace

void AddCommand(std::string_view name, CommandHandler handler) {
  g_port->commands.push_back({name, handler});
}

EFI_STATUS StartCommandPort() {
  if (In8(kLineStatusPort) == kNoDevice) return EFI_SUCCESS;
  Out(kFifoControlPort, kDeepestFifo);
  return CreateTimerEvent(g_port->poll, Poll, nullptr, TimerPeriodic, kPollPeriod);
}

}  // namespace orvo::refboard
