#pragma once

// Tells the processor that the calling thread is busy-waiting, so a sibling
// hyper-thread gets the execution units and the loop does not flood the memory
// system. Every spin loop of the engine calls it once per turn.
inline void SpinHint()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#endif
}
