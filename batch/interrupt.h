#pragma once
// Ctrl+C during a batch: the handler only sets a flag, which the reader and
// the workers poll, so that the run stops between rows and its temporary
// output is removed.

#include <atomic>

namespace korvane {

// The flag the SIGINT handler sets.
std::atomic<bool>& InterruptFlag();

// Installs the handler with sigaction, without SA_RESTART so that a blocked
// read of standard input returns. A second Ctrl+C ends the process at once
// (SA_RESETHAND). Returns false when sigaction fails.
bool InstallInterruptHandler();

}  // namespace korvane
