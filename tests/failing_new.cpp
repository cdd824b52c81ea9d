// failing_new: a library to preload into prim-trace or prim-trace-file, so
// that memory runs out at a chosen allocation, where no ulimit can place it:
//
//   PRIM_TRACE_NEW_SUCCEEDS=N LD_PRELOAD=libfailing_new.so prim-trace
//
// Once the program has set a new-handler (keepRoomForOutOfMemory, first in
// main), its first N calls of operator new succeed and every later one
// fails, as when memory has run out for good: operator new then calls the
// handler and tries again, as the standard's operator new does, and throws
// std::bad_alloc when there is no handler. What the runtime allocates
// before main is never failed. Not for a build with AddressSanitizer,
// which has an operator new of its own.
// Used by tests/streams_and_sizes_test.cpp (MemoryRunsOut).
#include <cstdlib>
#include <new>

namespace {

long succeedsLeft() {
  static long left = [] {
    const char* n = std::getenv("PRIM_TRACE_NEW_SUCCEEDS");
    return n != nullptr ? std::atol(n) : -1;  // -1: none ever fails
  }();
  return left;
}

bool mayAllocate() {
  static long left = succeedsLeft();
  if (left < 0 || std::get_new_handler() == nullptr) return true;
  if (left == 0) return false;
  --left;
  return true;
}

}  // namespace

void* operator new(std::size_t size) {
  if (size == 0) size = 1;
  for (;;) {
    if (mayAllocate()) {
      if (void* block = std::malloc(size)) return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
}
