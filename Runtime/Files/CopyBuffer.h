#pragma once

#include <string>

// The engine's own clipboard for text fields; not connected to the system's.
// Empty at start. Safe from any thread.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
