#pragma once

// The pools' messages to the engine log, composed as UTF-8.

#include "platform/brisol/String.h"

#include <string>

namespace ScriptLibs::PoolLog
{
void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
// The text of a possibly null or destroyed engine object's name.
std::string NameOf(const brisol::Ref<brisol::Object>& engineObject);
std::string Text(const brisol::Ref<brisol::String>& text);
} // namespace ScriptLibs::PoolLog
