#pragma once
// Stands in for the sysctl query of the device's physical memory (HW_MEMSIZE).

namespace foundation
{
// The physical memory in MB; 0 when the system does not tell. Read once.
int GetPhysicalMemoryMB();
} // namespace foundation
