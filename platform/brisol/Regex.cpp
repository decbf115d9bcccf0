#include "platform/brisol/Regex.h"

#include "Runtime/Logging/LogAssert.h"
#include "platform/brisol/Exception.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <string>

BRISOL_REGISTER_ENUM(brisol::RegexOptions, ::brisol::kCoreLibraryImageName, "System.Text.RegularExpressions",
                     "RegexOptions")
{
    c.Value("None", brisol::RegexOptions::None);
    c.Value("IgnoreCase", brisol::RegexOptions::IgnoreCase);
}

namespace brisol
{

BRISOL_REGISTER(Regex, kCoreLibraryImageName, "System.Text.RegularExpressions")
void Regex::Bind(ClassBuilder<Regex>& c)
{
    c.Method<static_cast<void (Regex::*)(Ref<String>)>(&Regex::ctor)>(".ctor");
    c.Method<static_cast<void (Regex::*)(Ref<String>, RegexOptions)>(&Regex::ctor)>(".ctor");
    c.Method<&Regex::IsMatch>("IsMatch");
    c.Method<&Regex::Replace>("Replace");
}

namespace
{

// Nesting and memory bounds beside the step bound: PCRE2's own defaults let a
// single match take gigabytes of heap.
constexpr uint32_t kDepthLimit = 100000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

std::string ErrorText(int code)
{
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

struct MatchDataFree
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

struct MatchContextFree
{
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// Called by PCRE2 before each pattern item (the pattern is compiled with
// automatic callouts) and at the pattern's own callouts; stops the match,
// as its match limit would, once the whole text has used its steps.
int CountStep(pcre2_callout_block*, void* data)
{
    uint64_t& steps = *static_cast<uint64_t*>(data);
    return ++steps > Regex::kTextStepLimit ? PCRE2_ERROR_MATCHLIMIT : 0;
}

} // namespace

Regex::~Regex()
{
    pcre2_match_context_free(m_MatchContext);
    pcre2_code_free(m_Code);
}

void Regex::ctor(Ref<String> pattern)
{
    ctor(std::move(pattern), RegexOptions::None);
}

void Regex::ctor(Ref<String> pattern, RegexOptions options)
{
    if (pattern == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: pattern");
    if ((static_cast<int32_t>(options) & ~static_cast<int32_t>(RegexOptions::IgnoreCase)) != 0)
        Raise<ArgumentOutOfRangeException>("Specified argument was out of the range of valid values.\n"
                                           "Parameter name: options");

    // Texts are UTF-16 in the runtime; their UTF-8 form is always valid (a lone
    // surrogate becomes U+FFFD), so PCRE2 works in UTF mode with Unicode
    // classes, and \C, which could split a character, is refused.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C | PCRE2_AUTO_CALLOUT;
    if (options == RegexOptions::IgnoreCase)
        flags |= PCRE2_CASELESS;
    // A second construction by name replaces the first pattern rather than leaking it.
    pcre2_match_context_free(m_MatchContext);
    pcre2_code_free(m_Code);
    m_MatchContext = nullptr;
    m_Code = nullptr;
    const std::string text = StringToUTF8(pattern.Get());
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), flags, &errorCode, &errorOffset,
                           nullptr);
    if (m_Code == nullptr)
    {
        const std::string message = "Invalid pattern '" + text + "' at offset " + std::to_string(errorOffset) +
                                    ". " + ErrorText(errorCode) + ".";
        Raise<ArgumentException>(message.c_str());
    }
    m_MatchContext = pcre2_match_context_create(nullptr);
    if (m_MatchContext == nullptr)
        RaiseOutOfMemory();
    pcre2_set_match_limit(m_MatchContext, kMatchLimit);
    pcre2_set_depth_limit(m_MatchContext, kDepthLimit);
    pcre2_set_heap_limit(m_MatchContext, kHeapLimitKiB);
}

bool Regex::IsMatch(Ref<String> input) const
{
    if (input == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: input");
    if (m_Code == nullptr)
        Raise<InvalidOperationException>("The regular expression was never constructed.");
    const std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create_from_pattern(m_Code, nullptr));
    if (data == nullptr)
        RaiseOutOfMemory();
    // Each call counts its steps in a context of its own.
    const std::unique_ptr<pcre2_match_context, MatchContextFree> context(pcre2_match_context_copy(m_MatchContext));
    if (context == nullptr)
        RaiseOutOfMemory();
    uint64_t steps = 0;
    pcre2_set_callout(context.get(), &CountStep, &steps);
    const std::string text = StringToUTF8(input.Get());
    const int result = pcre2_match(m_Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                   PCRE2_NO_UTF_CHECK, data.get(), context.get());
    if (result >= 0)
        return true;
    if (result != PCRE2_ERROR_NOMATCH)
    {
        const std::string message = "Regex.IsMatch: " + ErrorText(result) + "; the text counts as not matching.";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning);
    }
    return false;
}

Ref<String> Regex::Replace(Ref<String> input, Ref<String> replacement) const
{
    if (input == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: input");
    if (replacement == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: replacement");
    if (m_Code == nullptr)
        Raise<InvalidOperationException>("The regular expression was never constructed.");
    const std::string text = StringToUTF8(input.Get());
    const std::string with = StringToUTF8(replacement.Get());
    std::string output(text.size() + 16, '\0');
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                             PCRE2_NO_UTF_CHECK;
    // A first pass that runs out of room says how much the result needs.
    for (int pass = 0; pass < 2; ++pass)
    {
        const std::unique_ptr<pcre2_match_context, MatchContextFree> context(
            pcre2_match_context_copy(m_MatchContext));
        if (context == nullptr)
            RaiseOutOfMemory();
        uint64_t steps = 0;
        pcre2_set_callout(context.get(), &CountStep, &steps);
        PCRE2_SIZE length = output.size();
        const int result = pcre2_substitute(
            m_Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options, nullptr, context.get(),
            reinterpret_cast<PCRE2_SPTR>(with.data()), with.size(), reinterpret_cast<PCRE2_UCHAR*>(output.data()),
            &length);
        if (result >= 0)
        {
            output.resize(length);
            return NewStringFromUTF8(output.c_str());
        }
        if (result == PCRE2_ERROR_NOMEMORY && pass == 0)
        {
            output.assign(length + 1, '\0');
            continue;
        }
        const std::string message = "Regex.Replace: " + ErrorText(result) + "; the text stays as it was.";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning);
        break;
    }
    return input;
}

} // namespace brisol
