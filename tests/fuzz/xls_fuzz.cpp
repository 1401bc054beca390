// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Legacy workbooks (.xls), read in a child process under limits, loaded into the grid and saved
// again as .xlsx.

#include <pthread.h>

#include <csignal>

#include "fuzz/sheet_roundtrip.h"

// Present only in sanitizer builds.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// The reading child runs the system's .xls library, whose faults the child is there to contain:
// it must die as it would in the program, not report to the fuzzer as if this process crashed.
void ChildDiesPlainly() {
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(nullptr);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGFPE, SIGALRM, SIGXCPU}) {
        std::signal(signal, SIG_DFL);
    }
}

const bool childHandlerInstalled = pthread_atfork(nullptr, nullptr, ChildDiesPlainly) == 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ_CHECK(childHandlerInstalled, "no fork handler");
    return tavrix::fuzz::RoundTrip(data, size, "xls", tavrix::ReadXls, "xlsx", tavrix::WriteXlsx);
}
