#pragma once
// The ad library's text formatting: printf conversions ("%d", "%ld", "%.1f",
// "%p", "%s", "%%", with flags, width and precision) and "%@", an argument's
// plain text (a text as it is, a number in decimal). Always in the "C"
// locale. The format is the library's own; arguments are never read as
// formats, so a "%" in an argument comes out unchanged. A conversion without
// an argument gives nothing, an unknown one is copied as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace adnexa
{
class MPFormatArgument
{
public:
    using Storage = std::variant<std::string, int64_t, uint64_t, double, const void*>;

    MPFormatArgument(std::string_view text) : m_Value(std::string(text)) {}
    MPFormatArgument(const std::string& text) : m_Value(text) {}
    MPFormatArgument(const char* text) : m_Value(std::string(text != nullptr ? text : "(null)")) {}
    MPFormatArgument(char* text) : MPFormatArgument(static_cast<const char*>(text)) {}
    MPFormatArgument(bool value) : m_Value(static_cast<int64_t>(value)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    MPFormatArgument(T value) : m_Value(static_cast<int64_t>(value))
    {
    }
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    MPFormatArgument(T value) : m_Value(static_cast<uint64_t>(value))
    {
    }
    MPFormatArgument(double value) : m_Value(value) {}
    MPFormatArgument(const void* pointer) : m_Value(pointer) {}

    const Storage& Get() const { return m_Value; }

private:
    Storage m_Value;
};

std::string MPFormatArguments(std::string_view format, const std::vector<MPFormatArgument>& arguments);

template <typename... Arguments>
std::string MPFormat(std::string_view format, const Arguments&... arguments)
{
    return MPFormatArguments(format, {MPFormatArgument(arguments)...});
}
} // namespace adnexa
