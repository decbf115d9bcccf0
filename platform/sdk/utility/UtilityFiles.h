#pragma once
// File helpers of the utility stand-in: whole files in and out, PNG pictures
// read and written, fresh identifiers for the files it makes, and copies of
// texts for the caller to free.

#include "platform/foundation/ImageCodec.h"

#include <optional>
#include <string>

namespace utility
{
// Files larger than this are not read as pictures or attachments.
inline constexpr size_t kMaxReadFileBytes = 64u << 20;

std::optional<std::string> ReadFileBytes(const std::string& path);
std::optional<foundation::RgbaImage> ReadPicture(const std::string& path);
bool WritePicture(const std::string& path, const foundation::RgbaImage& picture);

// A new random identifier in the system's text form, upper case
// ("1B4E28BA-2FA1-41D2-883F-0016D3CCA427").
std::string NewIdentifier();

// A malloc'ed copy; null when out of memory.
char* CopyForCaller(const std::string& text);
} // namespace utility
