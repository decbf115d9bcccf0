#pragma once
// Reads the bytes of an XML document into element dictionaries
// (MPXMLElement.h) through expat. The root is an unnamed element whose only
// entry is the document element. Each element gathers its own character
// data, CDATA included, however the reader splits it; external entities are
// never loaded, and a document that declares entities or attributes itself
// is refused, so the tree holds no more bytes than the document. A document
// nested deeper than kMPXMLMaximumDepth is refused as unreadable, so neither
// reading nor freeing the tree goes that deep.
// Safe on any thread: one parser per document.

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPXMLElement.h"

#include <optional>
#include <string>

namespace adnexa
{
inline constexpr int kMPXMLMaximumDepth = 256;
inline constexpr const char* kMPXMLParserErrorDomain = "MPXMLParserErrorDomain";

class MPXMLParser
{
public:
    // The root dictionary, or nothing with `error` set (an empty document is
    // unreadable too).
    static MPXMLElementRef dictionaryWithData(const std::string& data, std::optional<ErrorValue>& error);
};
} // namespace adnexa
