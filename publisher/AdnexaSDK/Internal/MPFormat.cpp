#include "publisher/AdnexaSDK/Internal/MPFormat.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace adnexa
{
namespace
{
template <typename T>
T AsNumber(const MPFormatArgument::Storage& value)
{
    if (const int64_t* integer = std::get_if<int64_t>(&value))
        return static_cast<T>(*integer);
    if (const uint64_t* natural = std::get_if<uint64_t>(&value))
        return static_cast<T>(*natural);
    if (const double* real = std::get_if<double>(&value))
        return static_cast<T>(*real);
    return T{};
}

std::string PlainText(const MPFormatArgument::Storage& value)
{
    if (const std::string* text = std::get_if<std::string>(&value))
        return *text;
    if (const int64_t* integer = std::get_if<int64_t>(&value))
        return std::to_string(*integer);
    if (const uint64_t* natural = std::get_if<uint64_t>(&value))
        return std::to_string(*natural);
    char buffer[64];
    if (const double* real = std::get_if<double>(&value))
    {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return std::string(buffer, result.ptr);
    }
    std::snprintf(buffer, sizeof buffer, "%p", std::get<const void*>(value));
    return buffer;
}

template <typename... T>
std::string Printed(const std::string& spec, T... values)
{
    const int length = std::snprintf(nullptr, 0, spec.c_str(), values...);
    if (length <= 0)
        return {};
    std::string out(static_cast<size_t>(length), '\0');
    std::snprintf(out.data(), out.size() + 1, spec.c_str(), values...);
    return out;
}

// One printf conversion; `flags` holds flags, width and precision.
std::string Convert(char conversion, const std::string& flags, const MPFormatArgument::Storage& value)
{
    const std::string spec = "%" + flags;
    switch (conversion)
    {
    case 'd':
    case 'i':
        return Printed(spec + "lld", AsNumber<long long>(value));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return Printed(spec + "ll" + conversion, AsNumber<unsigned long long>(value));
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return Printed(spec + conversion, AsNumber<double>(value));
    case 'c':
        return Printed(spec + "c", AsNumber<int>(value));
    case 's':
        return Printed(spec + "s", PlainText(value).c_str());
    case 'p':
    {
        const void* const* pointer = std::get_if<const void*>(&value);
        return Printed(spec + "p", pointer != nullptr ? *pointer : nullptr);
    }
    default:
        return {};
    }
}
} // namespace

std::string MPFormatArguments(std::string_view format, const std::vector<MPFormatArgument>& arguments)
{
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size())
        {
            out += c;
            ++i;
            continue;
        }
        const size_t start = i++;
        if (format[i] == '%')
        {
            out += '%';
            ++i;
            continue;
        }
        if (format[i] == '@')
        {
            if (next < arguments.size())
                out += PlainText(arguments[next++].Get());
            ++i;
            continue;
        }
        std::string flags;
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr)
            flags += format[i++];
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            flags += format[i++];
        if (i < format.size() && format[i] == '.')
        {
            flags += format[i++];
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                flags += format[i++];
        }
        // Length modifiers say nothing here: each argument knows its type.
        while (i < format.size() && std::strchr("hlqLzjt", format[i]) != nullptr)
            ++i;
        if (i >= format.size() || std::strchr("diouxXeEfFgGaAcsp", format[i]) == nullptr)
        {
            out.append(format.substr(start, i - start));
            continue;
        }
        if (next < arguments.size())
            out += Convert(format[i], flags, arguments[next++].Get());
        ++i;
    }
    return out;
}
} // namespace adnexa
