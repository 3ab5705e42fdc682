// The long run of the differential test: every operation of the software
// extended back end against the x87, as many cases as asked, on all cores.
//   korvane_extended_differential [CASES_PER_OPERATION [THREADS [SEED]]]
// Prints each operation's cases and mismatches (the first ones in full) and
// exits 1 when there was any.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/text/extended_differential.h"

int main(int argc, char** argv) {
  using namespace korvane::differential;
  const std::uint64_t cases =
      argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000'000;
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2]))
                                    : std::max(1u, std::thread::hardware_concurrency());
  const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0x10000000;
  korvane::LoadFloatingPointMode();
  std::mutex print;
  std::uint64_t total = 0;
  for (const Operation op : kOperations) {
    std::atomic<std::uint64_t> mismatches{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        korvane::LoadFloatingPointMode();
        const std::uint64_t share = cases / threads + (t < cases % threads ? 1 : 0);
        mismatches +=
            RunDifferential(op, share, seed + 1000 * t + static_cast<std::uint64_t>(op),
                            [&](const Mismatch& m) {
                              const std::lock_guard<std::mutex> lock(print);
                              std::printf("  mismatch %s %s\n",
                                          OperationName(m.op).data(), m.what.c_str());
                            });
      });
    }
    for (std::thread& t : pool) t.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-16s %llu cases, %llu mismatches (%.1f s)\n", OperationName(op).data(),
                static_cast<unsigned long long>(cases),
                static_cast<unsigned long long>(mismatches.load()), took.count());
    std::fflush(stdout);
    total += mismatches;
  }
  return total == 0 ? 0 : 1;
}
