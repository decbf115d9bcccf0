#include "game/sdkclients/measurement/SdkLogger.h"

#include "scriptapi/Debug.h"

namespace Game
{
using brisol::Ref;

namespace
{
using brisol::String;

std::string Utf8(const Ref<String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}

Ref<String> Line(const Ref<String>& tag, const Ref<String>& message)
{
    const std::string line = Utf8(SdkLogger::TagOrDefault(tag)) + SdkLogger::kSeparator + Utf8(message);
    return brisol::NewStringFromUTF8(line.data(), line.size());
}

Ref<String> Line(const Ref<String>& tag, const Ref<String>& message, const Ref<brisol::Exception>& error)
{
    const std::string errorText = error.IsNull() ? std::string() : Utf8(error->ToString());
    const std::string line = Utf8(Line(tag, message)) + SdkLogger::kErrorSeparator + errorText;
    return brisol::NewStringFromUTF8(line.data(), line.size());
}

Ref<String> Text(const char* text)
{
    return text == nullptr ? Ref<String>() : brisol::NewStringFromUTF8(text);
}

Ref<String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.data(), text.size());
}
} // namespace

BRISOL_REGISTER(SdkLogger, "Bilm", "Game")
void SdkLogger::Bind(brisol::ClassBuilder<SdkLogger>& c)
{
    using Plain = void (*)(Ref<String>, Ref<String>);
    using WithError = void (*)(Ref<String>, Ref<String>, Ref<brisol::Exception>);
    c.Method<&SdkLogger::TagOrDefault>("TagOrDefault");
    c.Method<static_cast<Plain>(&SdkLogger::Debug)>("Debug");
    c.Method<static_cast<Plain>(&SdkLogger::Info)>("Info");
    c.Method<static_cast<Plain>(&SdkLogger::Warning)>("Warning");
    c.Method<static_cast<WithError>(&SdkLogger::Warning)>("Warning");
    c.Method<static_cast<Plain>(&SdkLogger::Error)>("Error");
    c.Method<static_cast<WithError>(&SdkLogger::Error)>("Error");
}

Ref<String> SdkLogger::TagOrDefault(Ref<String> tag)
{
    return tag.IsNull() ? brisol::NewStringFromUTF8(kDefaultTag) : tag;
}

void SdkLogger::Debug(Ref<String> tag, Ref<String> message)
{
    OrvexEngine::Debug::Log(Line(tag, message));
}

void SdkLogger::Info(Ref<String> tag, Ref<String> message)
{
    OrvexEngine::Debug::Log(Line(tag, message));
}

void SdkLogger::Warning(Ref<String> tag, Ref<String> message)
{
    OrvexEngine::Debug::LogWarning(Line(tag, message));
}

void SdkLogger::Warning(Ref<String> tag, Ref<String> message, Ref<brisol::Exception> error)
{
    OrvexEngine::Debug::LogWarning(Line(tag, message, error));
}

void SdkLogger::Error(Ref<String> tag, Ref<String> message)
{
    OrvexEngine::Debug::LogError(Line(tag, message));
}

void SdkLogger::Error(Ref<String> tag, Ref<String> message, Ref<brisol::Exception> error)
{
    OrvexEngine::Debug::LogError(Line(tag, message, error));
}

void SdkLogger::Info(const char* tag, const std::string& message)
{
    Info(Text(tag), Text(message));
}

void SdkLogger::Warning(const char* tag, const std::string& message)
{
    Warning(Text(tag), Text(message));
}

void SdkLogger::Warning(const char* tag, const std::string& message, const Ref<brisol::Exception>& error)
{
    Warning(Text(tag), Text(message), error);
}

void SdkLogger::Error(const char* tag, const std::string& message, const Ref<brisol::Exception>& error)
{
    Error(Text(tag), Text(message), error);
}
} // namespace Game
