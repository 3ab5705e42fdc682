/*
 * Sets a flag from a SIGINT handler installed with sigaction; the batch run polls that flag
 * through InterruptFlag.
 */
#include "batch/interrupt.h"

#include <signal.h>

namespace korvane {
namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch a lock-free atomic");

extern "C" void OnInterrupt(int) { interrupted.store(true); }

}  // namespace

std::atomic<bool>& InterruptFlag() { return interrupted; }

bool InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  // An empty mask blocks no other signals while the handler runs.
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  return sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace korvane
