#pragma once

// System.Text.RegularExpressions.Regex, as far as the game uses it: a pattern
// compiled once, then asked whether a text holds a match or for the text
// with its matches replaced. PCRE2 does the work;
// std::regex recurses once per repetition and overflows the stack on long texts.

#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

#include <cstdint>

struct pcre2_real_code_8;
struct pcre2_real_match_context_8;

namespace brisol
{

enum class RegexOptions : int32_t
{
    None = 0,
    IgnoreCase = 1,
};

class Regex : public Object
{
    BRISOL_CLASS(Regex, Object)

public:
    ~Regex() override;

    // ArgumentNullException for a null pattern, ArgumentOutOfRangeException for
    // an option this class does not offer (it would otherwise be silently
    // ignored), ArgumentException naming the offset and the reason for a
    // pattern that does not compile.
    void ctor(Ref<String> pattern);
    void ctor(Ref<String> pattern, RegexOptions options);

    // ArgumentNullException for a null text. A match that needs more steps,
    // depth or memory than the bounds allow reports one warning and counts as
    // no match, so a hostile pattern or text cannot hang the caller.
    bool IsMatch(Ref<String> input) const;
    // Every match replaced by `replacement`, taken as it is (no group
    // references). Past the bounds: one warning and the input unchanged.
    Ref<String> Replace(Ref<String> input, Ref<String> replacement) const;

    // The step bound handed to PCRE2 (its match limit), which it applies to
    // each place in the text where a match could start.
    static constexpr uint32_t kMatchLimit = 1000000;
    // The bound on the steps of one IsMatch over all those places together,
    // counted in the pattern items PCRE2 visits: without it a long text
    // costs the match limit once per character. Counting every item keeps
    // PCRE2 from making repeats possessive, so a greedy repeat that fails
    // at each place of a text of some thousands of characters reaches the
    // bound too (a warning, no match): the price of a hard time bound.
    static constexpr uint64_t kTextStepLimit = 2ull * kMatchLimit;

private:
    pcre2_real_code_8* m_Code = nullptr;
    pcre2_real_match_context_8* m_MatchContext = nullptr;
};

} // namespace brisol

BRISOL_ENUM(brisol::RegexOptions)
