// A reply's header block and body as a server sends them (arbitrary bytes,
// the block ending at the first blank line), and the same bytes as a URL: the
// block's fields come one a line, the charset found is cut at its first ";", the body decodes or is refused, and
// a file URL's path never holds a NUL.
#include "FuzzEntry.h"

#include "Runtime/Web/FileURL.h"
#include "platform/brisol/Encoding.h"
#include "scriptapi/WWWTextEncoding.h"

#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t blank = input.find("\n\n");
    const std::string block = input.substr(0, blank);
    const std::vector<uint8_t> body(blank == std::string::npos ? data + size : data + blank + 2, data + size);
    // Each field comes from a line of its own.
    size_t lines = 1;
    for (char c : block)
        lines += c == '\n' ? 1 : 0;
    const std::vector<OrvexEngine::ResponseHeaderField> fields = OrvexEngine::ResponseHeaderFields(block);
    if (fields.size() > lines)
        std::abort();
    for (const OrvexEngine::ResponseHeaderField& field : fields)
        if (field.name.find('\n') != std::string::npos || field.value.find('\n') != std::string::npos)
            std::abort();
    std::string contentType;
    for (const OrvexEngine::ResponseHeaderField& field : fields)
        if (strcasecmp(field.name.c_str(), "Content-Type") == 0)
            contentType = field.value;
    const std::string charset = OrvexEngine::CharsetOf(contentType);
    if (charset.find(';') != std::string::npos)
        std::abort();
    if (!charset.empty())
        brisol::ConvertTextEncoding(body.data(), body.size(), charset, "utf-8");
    if (const std::optional<std::string> path = LocalPathOfFileURL(input))
        if (path->find('\0') != std::string::npos || path->empty() || (*path)[0] != '/')
            std::abort();
    return 0;
}
