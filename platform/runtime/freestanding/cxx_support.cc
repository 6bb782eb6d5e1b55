// What the compiler and the C++ library's headers expect of an archive that we do not link.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/image.h"

using orvo::Halt;

// The library's way to throw, when exceptions are off.
namespace std {

void __throw_bad_alloc() { Halt("out of memory"); }
void __throw_bad_array_new_length() { Halt("array too long"); }
void __throw_bad_function_call() { Halt("call of an empty function"); }
void __throw_length_error(const char* where) { Halt(where); }
void __throw_logic_error(const char* where) { Halt(where); }
void __throw_out_of_range(const char* where) { Halt(where); }
void __throw_out_of_range_fmt(const char*, ...) { Halt("index out of range"); }

}  // namespace std

extern "C" {

void abort() noexcept { Halt("aborted"); }
void __cxa_pure_virtual() { Halt("call of a pure virtual function"); }
void __cxa_throw_bad_array_new_length() { std::__throw_bad_array_new_length(); }

// The x86-64 baseline has no instruction for std::popcount.
int __popcountdi2(uint64_t bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

// Static objects are never destroyed: what must be given back lives in a ModuleState.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

}  // extern "C"
