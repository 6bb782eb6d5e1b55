// Calling hooks, and the shape of the table that lists their handlers.
//
// A call runs all of the hook's handlers in table order. The caller's default runs only when the
// table has no entry for the hook: an entry without handlers runs nothing.
#pragma once

#include <optional>
#include <span>
#include <type_traits>

#include "core/hooks/hook_ids.h"

namespace orvo {

struct HookEntry {
  uint32_t id;
  const void* handlers;  // An array of the hook's own handler type.
  size_t count;
};

namespace internal {

// Lets a function whose status the hook has no use for be listed as it is.
template <auto kFunction, typename Result, typename... Args>
constexpr auto AsHandler(Hook<Result(Args...)>) {
  return +[](Args... args) { return static_cast<Result>(kFunction(args...)); };
}

template <auto kHook, auto... kFunctions>
inline constexpr
    typename decltype(kHook)::Handler kHandlers[] = {AsHandler<kFunctions>(kHook)..., nullptr};

const HookEntry* FindHookEntry(uint32_t id);

}  // namespace internal

// One line of a hook table. A handler with the wrong signature does not compile.
template <auto kHook, auto... kFunctions>
inline constexpr HookEntry kOn{kHook.id, internal::kHandlers<kHook, kFunctions...>,
                               sizeof...(kFunctions)};

// The image's main does this once, before the engine starts.
void BindHookTable(std::span<const HookEntry> table);

template <typename Signature>
std::optional<std::span<Signature* const>> FindHook(Hook<Signature> hook) {
  const HookEntry* entry = internal::FindHookEntry(hook.id);
  if (entry == nullptr) return std::nullopt;
  return std::span(static_cast<Signature* const*>(entry->handlers), entry->count);
}

// Whether a handler that FindHook gave is the one that its table lists as kFunction.
template <auto kHook, auto kFunction>
bool IsHandler(typename decltype(kHook)::Handler handler) {
  return handler == internal::AsHandler<kFunction>(kHook);
}

template <typename... Args>
void CallHookWithArgs(Hook<void(Args...)> hook, typename Hook<void(Args...)>::Handler fallback,
                      std::type_identity_t<Args>... args) {
  if (const auto handlers = FindHook(hook)) {
    for (const auto handler : *handlers) handler(args...);
  } else if (fallback != nullptr) {
    fallback(args...);
  }
}

inline void CallHook(PlainHook hook, PlainHook::Handler fallback = nullptr) {
  CallHookWithArgs(hook, fallback);
}

// The result is the last handler's, or the default's; zero without either.
template <typename Result, typename Record>
Result CallHookWithRecord(Hook<Result(Record)> hook,
                          typename Hook<Result(Record)>::Handler fallback,
                          std::type_identity_t<Record> record) {
  const auto handlers = FindHook(hook);
  if (!handlers) return fallback != nullptr ? fallback(record) : Result{};
  Result result{};
  for (const auto handler : *handlers) result = handler(record);
  return result;
}

// Whether any handler drew on the screen. All of them run.
bool HookCheckPostPassword(bool (*fallback)());

// Default handlers.
uint64_t ReturnSuccess(void* record);
void ForwardLoadDefaults(const std::vector<Buffer>& defaults, const MessageBoxPrompt* prompt);

}  // namespace orvo
