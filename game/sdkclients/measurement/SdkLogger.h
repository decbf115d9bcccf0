#pragma once

// The measurement client's logger: every line is its tag, ": " and the
// message (and " | " and an error's text form) in the engine log. No level
// filtering: every call writes. Nothing secret may go into a message.

#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <string>

namespace Game
{
class SdkLogger : public brisol::Object
{
    BRISOL_CLASS(SdkLogger, brisol::Object)

public:
    static constexpr char kDefaultTag[] = "Measurement";
    static constexpr char kSeparator[] = ": ";
    static constexpr char kErrorSeparator[] = " | ";

    static brisol::Ref<brisol::String> TagOrDefault(brisol::Ref<brisol::String> tag);
    static void Debug(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message);
    static void Info(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message);
    static void Warning(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message);
    static void Warning(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message, brisol::Ref<brisol::Exception> error);
    static void Error(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message);
    static void Error(brisol::Ref<brisol::String> tag, brisol::Ref<brisol::String> message, brisol::Ref<brisol::Exception> error);

    // The same for C++ callers with UTF-8 texts.
    static void Info(const char* tag, const std::string& message);
    static void Warning(const char* tag, const std::string& message);
    static void Warning(const char* tag, const std::string& message, const brisol::Ref<brisol::Exception>& error);
    static void Error(const char* tag, const std::string& message, const brisol::Ref<brisol::Exception>& error);
};
} // namespace Game
