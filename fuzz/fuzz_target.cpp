// One libFuzzer target; QV_FUZZ_TARGET names the entry (see fuzz_entries.h).
#include <cstdlib>
#include <cstring>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int (*run)(const std::uint8_t*, std::size_t) = [] {
    for (const FuzzTarget& t : FuzzTargets())
      if (t.name == QV_FUZZ_TARGET) return t.run;
    std::abort();
  }();
  return run(data, size);
}
