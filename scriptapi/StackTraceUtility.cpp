#include "scriptapi/StackTraceUtility.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/ScriptFrames.h"
#include "platform/brisol/StringFunctions.h"

#include <algorithm>
#include <iterator>

namespace OrvexEngine
{

namespace
{
using brisol::Ref;

constexpr const char* kNamespaceSeparator = ".";
constexpr const char* kMemberSeparator = ":";
constexpr const char* kParametersOpen = "(";
constexpr const char* kParameterSeparator = ", ";
constexpr const char* kClose = ")";
constexpr const char* kLocationPrefix = " (in ";
constexpr const char* kLineEnd = "\n";
constexpr const char* kRethrowPrefix = "Raised again as ";
constexpr const char* kMessageSeparator = ": ";

// The clean-up pass.
constexpr std::string_view kSkipPrefix = "--- ";
constexpr std::string_view kStopPrefix = "OrvexEngine.SetupCoroutine:";
constexpr std::string_view kCutMarker = " [0x";
constexpr std::string_view kSkipMarkers[] = {
    "OrvexEngine.StackTraceUtility:", "OrvexEngine.DebugLogHandler:", "OrvexEngine.Logger:"};
constexpr std::string_view kFramePrefix = "at ";
constexpr std::string_view kSpanOpen = " <0x";
constexpr std::string_view kSpanClose = ">";
constexpr std::string_view kWrapperPrefix = "(wrapper ";
constexpr std::string_view kRemovableText = "(no file)";
constexpr std::string_view kLineNumberMarker = " line";
static_assert(kFramePrefix.size() == 3 && kLineNumberMarker.size() == 5);

// Frames of these types are the runtime's own.
constexpr std::string_view kRuntimeTypePrefixes[] = {
    "System.Collections.Generic.", "System.Reflection.", "System.Runtime.",
    "System.Threading.",           "System.Delegate",    "System.MulticastDelegate",
};

brisol::ClassStatic<Ref<brisol::String>> s_ProjectFolder{[] { return brisol::NewStringFromUTF8(""); }};

std::string ProjectFolder()
{
    return brisol::StringToUTF8(s_ProjectFolder->Get());
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

void RemoveAll(std::string& text, std::string_view part)
{
    if (part.empty())
        return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The frames of the call after this class's own.
std::vector<const brisol::Method*> CallerFrames()
{
    std::vector<const brisol::Method*> frames = brisol::CaptureScriptFrameMethods();
    auto own = std::find_if(frames.begin(), frames.end(),
                            [](const brisol::Method* method)
                            { return method->declaringClass != StackTraceUtility::StaticClass(); });
    frames.erase(frames.begin(), own);
    return frames;
}

bool IsRuntimeFrame(std::string_view line)
{
    return std::any_of(std::begin(kRuntimeTypePrefixes), std::end(kRuntimeTypePrefixes),
                       [line](std::string_view prefix) { return StartsWith(line, prefix); });
}

std::string TrimmedLine(std::string_view line)
{
    const std::string text(line);
    return brisol::StringToUTF8(brisol::Trim(brisol::NewStringFromUTF8(text.c_str()).Get()).Get());
}
} // namespace

BRISOL_REGISTER(StackTraceUtility, "OrvexEngine", "OrvexEngine")
void StackTraceUtility::Bind(brisol::ClassBuilder<StackTraceUtility>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder");
    c.Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace");
    c.Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
    c.Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace");
    c.Method<&StackTraceUtility::IsRuntimeFrameLine>("IsRuntimeFrameLine");
}

void StackTraceUtility::SetProjectFolder(Ref<brisol::String> folder)
{
    s_ProjectFolder = folder.IsNull() ? brisol::NewStringFromUTF8("") : folder;
}

std::string StackTraceUtility::FormatStackTrace(const std::vector<const brisol::Method*>& frames)
{
    // The runtime's frames carry no file positions, so no line gets a location.
    std::string text;
    text.reserve(255);
    for (const brisol::Method* method : frames)
    {
        if (method == nullptr || method->declaringClass == nullptr)
            continue;
        const brisol::Class* type = method->declaringClass;
        if (type->GetNamespace()[0] != '\0')
        {
            text += type->GetNamespace();
            text += kNamespaceSeparator;
        }
        text += type->GetName();
        text += kMemberSeparator;
        text += method->name;
        text += kParametersOpen;
        for (size_t index = 0; index < method->parameterTypes.size(); ++index)
        {
            if (index != 0)
                text += kParameterSeparator;
            const brisol::Class* parameter = method->parameterTypes[index];
            text += parameter == nullptr ? std::string() : parameter->GetName();
        }
        text += kClose;
        text += kLineEnd;
    }
    return text;
}

Ref<brisol::String> StackTraceUtility::ExtractStackTrace()
{
    return brisol::NewStringFromUTF8(FormatStackTrace(CallerFrames()).c_str());
}

void StackTraceUtility::ExtractStringFromExceptionInternal(Ref<brisol::Object> exception,
                                                           Ref<brisol::String>* message,
                                                           Ref<brisol::String>* stackTrace)
{
    if (exception.IsNull())
        brisol::Raise<brisol::ArgumentException>("There is no exception to describe.");
    if (!exception->GetClass()->IsSubclassOf(brisol::Exception::StaticClass(), false))
        brisol::Raise<brisol::ArgumentException>("The object to describe is not an exception.");
    auto* current = static_cast<brisol::Exception*>(exception.Get());

    const std::string ownTrace = current->GetStackTraceUTF8();
    std::string builder;
    builder.reserve(ownTrace.empty() ? 512 : ownTrace.size() * 2);
    std::string text;
    // Each exception puts its parts in front of its outer ones': they are
    // gathered outermost first and joined backwards, so a long chain is not
    // copied once per link.
    std::vector<std::string> prepended;
    for (; current != nullptr; current = current->m_InnerException.Get())
    {
        std::string currentTrace = current->GetStackTraceUTF8();
        if (!prepended.empty())
            currentTrace += kLineEnd;
        prepended.push_back(std::move(currentTrace));
        std::string name = current->GetClass()->GetName();
        if (!current->m_Message.IsNull() && brisol::Trim(current->m_Message.Get())->GetLength() != 0)
            name += kMessageSeparator + current->GetMessageUTF8();
        if (!current->m_InnerException.IsNull())
            prepended.push_back(kRethrowPrefix + name + kLineEnd);
        text = std::move(name);
    }
    for (auto part = prepended.rbegin(); part != prepended.rend(); ++part)
        builder += *part;
    builder += kLineEnd;
    builder += FormatStackTrace(CallerFrames());
    if (message != nullptr)
        *message = brisol::NewStringFromUTF8(text.c_str());
    if (stackTrace != nullptr)
        *stackTrace = brisol::NewStringFromUTF8(builder.c_str());
}

Ref<brisol::String> StackTraceUtility::PostprocessStacktrace(Ref<brisol::String> oldString,
                                                             bool stripEngineInternalInformation)
{
    if (oldString.IsNull())
        return brisol::NewStringFromUTF8("");
    const std::string input = brisol::StringToUTF8(oldString.Get());
    std::vector<std::string> lines;
    for (size_t start = 0;;)
    {
        const size_t end = input.find('\n', start);
        lines.push_back(TrimmedLine(std::string_view(input).substr(start, end - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const std::string projectFolder = ProjectFolder();

    std::string result;
    result.reserve(input.size());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        std::string line = lines[index];
        if (line.empty() || StartsWith(line, kSkipPrefix))
            continue;
        if (stripEngineInternalInformation)
        {
            if (StartsWith(line, kStopPrefix))
                break;
            if (index + 1 < lines.size() && IsRuntimeFrame(line))
            {
                if (IsRuntimeFrame(lines[index + 1]))
                    continue;
                const size_t cut = line.find(kCutMarker);
                if (cut != std::string::npos)
                    line.erase(cut);
            }
        }
        if (std::any_of(std::begin(kSkipMarkers), std::end(kSkipMarkers),
                        [&line](std::string_view marker) { return line.find(marker) != std::string::npos; }))
            continue;
        if (stripEngineInternalInformation && StartsWith(line, kWrapperPrefix) && line.ends_with(kSpanClose))
            continue;
        if (StartsWith(line, kFramePrefix))
            line.erase(0, kFramePrefix.size());
        const size_t spanOpen = line.find(kSpanOpen);
        if (spanOpen != std::string::npos)
        {
            const size_t spanClose = line.find(kSpanClose, spanOpen + kSpanOpen.size());
            if (spanClose != std::string::npos)
                line.erase(spanOpen, spanClose + kSpanClose.size() - spanOpen);
        }
        RemoveAll(line, kRemovableText);
        RemoveAll(line, projectFolder);
        std::replace(line.begin(), line.end(), '\\', '/');
        const size_t lineNumber = line.rfind(kLineNumberMarker);
        if (lineNumber != std::string::npos)
        {
            line.replace(lineNumber, kLineNumberMarker.size(), kLocationPrefix);
            line += kClose;
        }
        result += line;
        result += kLineEnd;
    }
    return brisol::NewStringFromUTF8(result.c_str());
}

bool StackTraceUtility::IsRuntimeFrameLine(Ref<brisol::Object> name)
{
    if (!name.IsNull() && name->GetClass() != brisol::String::StaticClass())
        brisol::RaiseInvalidCast(name->GetClass(), brisol::String::StaticClass());
    return IsRuntimeFrame(brisol::StringToUTF8(static_cast<brisol::String*>(name.Get())));
}

} // namespace OrvexEngine
