// A response header as a server sends it, line by line, and the redirect
// target its Location names: arbitrary bytes split at line feeds. Every line
// is read, the header ends where a blank line says, and the length is either
// unknown or what the field says.
#include "FuzzEntry.h"

#include "platform/net/ResponseHeaderReader.h"
#include "platform/net/Url.h"

#include <cstdlib>
#include <string_view>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    net::ResponseHeaderReader reader;
    size_t lines = 0;
    for (size_t start = 0; start < input.size(); ++lines)
    {
        const size_t end = std::min(input.find('\n', start), input.size() - 1);
        const std::string_view line = input.substr(start, end - start + 1);
        start = end + 1;
        if (reader.AddLine(line))
        {
            const net::Response& response = reader.response();
            if (response.expectedContentLength < -1 || response.headers.size() > lines ||
                response.statusCode < 0 || response.statusCode > 999)
                std::abort();
            if (const std::string* location = response.headers.Find("Location"))
                net::ResolveUrl("http://127.0.0.1:8080/a/b?c#d", *location);
        }
    }
    return 0;
}
