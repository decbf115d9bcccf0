#pragma once
// The time and percentage texts of VAST documents. A percentage is one or
// two digits with an optional fraction, or 100 with an optional fraction of
// zeros, then "%" ("99.5%", "100.00%"; not "101%" or "50"). A duration is
// either "HH:MM:SS" with up to three decimals, read from the start of the
// text, or a plain non-negative number of seconds filling the whole text
// ("7.5"). Safe from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace adnexa
{
// Without the white space and line ends at either end.
std::string MPVASTTrimmed(std::string_view text);

class MPVASTStringUtilities
{
public:
    // A plain decimal number ("640", "-2.5"); 0 when the text is none.
    static double doubleFromString(std::string_view text);
    // The same, telling "none" apart from 0.
    static std::optional<double> decimalNumberFromString(std::string_view text);

    static bool stringRepresentsNonNegativePercentage(std::string_view text);
    static bool stringRepresentsNonNegativeDuration(std::string_view text);
    // The whole part of the percentage; 0 when the text is none.
    static long percentageFromString(std::string_view text);
    // Seconds; 0 when the text is no duration ("1:30:00" has one-digit hours).
    static double timeIntervalFromString(std::string_view text);
    // "HH:MM:SS.mmm"; a negative time reads "00:00:00.000".
    static std::string stringFromTimeInterval(double seconds);
};
} // namespace adnexa
