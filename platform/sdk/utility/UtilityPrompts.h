#pragma once
// What the utility stand-in's text prompts look like: their two buttons, the
// colours set for every later prompt, and which field hides its text.

#include <cstdint>
#include <string>

namespace utility
{
inline constexpr const char* kPromptCancelTitle = "Cancel";
inline constexpr const char* kPromptOkTitle = "OK";

// 0xRRGGBBAA; the gradient is drawn only when both stops are set (not 0).
struct PromptColours
{
    uint32_t border = 0;
    uint32_t gradientStopOne = 0;
    uint32_t gradientStopTwo = 0;
};
PromptColours GetPromptColours();
void ResetPromptColours();

// The second field of a two-field prompt shows dots when its placeholder
// begins with "password" (lower case, as typed by the caller).
bool HidesTypedText(const std::string& placeholder);
} // namespace utility
