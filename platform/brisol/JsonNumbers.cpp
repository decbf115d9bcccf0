#include "platform/brisol/JsonNumbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace brisol
{
namespace
{
// from_chars gives no value for a run out of range; strtod in the C locale
// tells an overflow (an infinity) from an underflow (a zero) for it.
double OutOfRangeValue(const std::string& run)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(run.c_str(), nullptr, cLocale);
}
} // namespace

size_t FormatGeneralNumber(double value, int significantDigits, char* buffer)
{
    char* const end = buffer + kJsonNumberBufferSize;
    const std::to_chars_result result =
        std::to_chars(buffer, end, value, std::chars_format::general, significantDigits);
    for (char* at = buffer; at != result.ptr; ++at)
    {
        if (*at == 'e')
            *at = 'E';
    }
    return static_cast<size_t>(result.ptr - buffer);
}

bool ParseJsonNumber(std::u16string_view run, double& value)
{
    // Most runs fit the stack buffer; longer ones (digits beyond 17 change
    // nothing, but they are allowed) go to the heap.
    char stackBuffer[64];
    std::string heapBuffer;
    char* narrow = stackBuffer;
    if (run.size() > sizeof stackBuffer - 1)
    {
        heapBuffer.resize(run.size());
        narrow = heapBuffer.data();
    }
    for (size_t index = 0; index < run.size(); ++index)
    {
        const char16_t unit = run[index];
        const bool numberCharacter = (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'+' ||
                                     unit == u'.' || unit == u'e' || unit == u'E';
        if (!numberCharacter)
            return false;
        narrow[index] = static_cast<char>(unit);
    }
    // from_chars takes no plus sign before the digits, nor does JSON.
    if (run.empty() || narrow[0] == '+')
        return false;
    const char* const first = narrow;
    const char* const last = first + run.size();
    const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ptr != last)
        return false;
    if (result.ec == std::errc::result_out_of_range)
    {
        value = OutOfRangeValue(std::string(first, last));
        return true;
    }
    return result.ec == std::errc();
}

} // namespace brisol
