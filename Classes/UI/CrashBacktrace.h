#pragma once
// A crash that happens once in many runs must say where it happened: the
// process that dies of a fault (or aborts) writes the signal and its stack to
// standard error, then ends by the signal's default action, so its exit
// status and core dump stay what they would have been.

// Installs the report for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an
// alternate stack (so a stack overflow is reported too). A signal that
// already has a handler (a sanitizer's, say) keeps it.
void InstallCrashBacktrace();
