#pragma once

// The static native binding of the system-font plugin, declared on
// SysFontText: plain calls into the plugin's texture manager. A null string
// reaches it as the empty text.

#include "platform/brisol/String.h"

#include <cstdint>

namespace SysFont
{
namespace Native
{
void QueueTextureUpdate(const brisol::String* text, const brisol::String* fontName, int32_t fontSize,
                        bool isBold, bool isItalic, int32_t alignment, int32_t maxWidthPixels,
                        int32_t maxHeightPixels, int32_t textureID);
// The pending update's texture width, texture height, text width and text
// height (1 to 4); -1 when none is pending for the id.
int32_t GetUpdateValue(int32_t textureID, int32_t which);
void SetUpdateReady(int32_t textureID);
void ProcessQueue();
void DequeueUpdate(int32_t textureID);
} // namespace Native

// The public wrappers over it.
// A single-line text first loses its line breaks.
void QueueTextureUpdate(brisol::Ref<brisol::String> text, const brisol::String* fontName, int32_t fontSize,
                        bool isBold, bool isItalic, int32_t alignment, bool isMultiLine,
                        int32_t maxWidthPixels, int32_t maxHeightPixels, int32_t textureID);
// The native value, at least 1.
int32_t GetUpdateValue(int32_t textureID, int32_t which);
} // namespace SysFont
