/*
 * Builds the element tree from expat's callbacks in a single pass over the whole document.
 * dictionaryWithData checks the input, sets up the parser and hands it a TreeBuilder as user data;
 * the handlers forward to that builder, which keeps the open elements on a stack. A refusal by the
 * builder stops the parser and takes precedence over expat's own error. The tree is returned only
 * when the whole document was read.
 */
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"

#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"

#include <expat.h>

#include <climits>
#include <memory>
#include <vector>

namespace adnexa
{
namespace
{
// An element whose end tag has not come yet. `element` is the same object its parent already holds
// as const, so entries added later show up in the tree.
struct OpenElement
{
    std::shared_ptr<MPXMLElement> element;
    // Only this element's own character data: a parent's text on either side
    // of a child stays the parent's.
    std::string text;
};

// Turns start, text and end callbacks into the tree. The top of the stack is the innermost open
// element; the unnamed root stays at the bottom, so there is a parent even for the document
// element.
class TreeBuilder
{
public:
    explicit TreeBuilder(XML_Parser parser) : m_Parser(parser)
    {
        m_Root = std::make_shared<MPXMLElement>();
        m_Stack.push_back({m_Root, {}});
    }

    MPXMLElementRef root() const { return m_Root; }
    const char* refusal() const { return m_Refusal; }

    // Entities and attribute defaults declared in the document itself would
    // let a few bytes stand for megabytes of text; an ad document needs
    // neither, so declaring anything refuses it.
    void startDoctype(int hasInternalSubset)
    {
        if (hasInternalSubset)
            refuse("The document declares entities or attributes of its own.");
    }

    void start(const XML_Char* name, const XML_Char** attributes)
    {
        // The root sits at the bottom of the stack, so the stack holds one
        // more than the open elements.
        if (static_cast<int>(m_Stack.size()) > kMPXMLMaximumDepth)
            return refuse("The document nests its elements too deeply.");
        auto element = std::make_shared<MPXMLElement>();
        // expat passes names and values in turn, ending with a null name.
        for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2)
            element->entries[attribute[0]] = MPXMLValue{std::string(attribute[1])};
        // Must come before the push: the top of the stack is still the parent here.
        Insert(*m_Stack.back().element, name, element);
        m_Stack.push_back({element, {}});
    }

    // Text is stored only now, because expat may deliver it in several pieces around the children.
    // Blank text adds no entry; other text takes the place of an attribute or child named "text".
    void end()
    {
        OpenElement& top = m_Stack.back();
        std::string text = MPVASTTrimmed(top.text);
        if (!text.empty())
            top.element->entries["text"] = MPXMLValue{std::move(text)};
        m_Stack.pop_back();
    }

    void characters(const XML_Char* data, int length)
    {
        m_Stack.back().text.append(data, static_cast<size_t>(length));
    }

private:
    // Keeps only the pointer, so `reason` must be a string literal or live as long. XML_FALSE
    // makes the stop final, and XML_Parse then returns an error.
    void refuse(const char* reason)
    {
        m_Refusal = reason;
        XML_StopParser(m_Parser, XML_FALSE);
    }

    // The first child of a name is stored alone, the second turns the entry into a list of two,
    // and later ones are appended. An attribute of the same name counts as the first value, so the
    // list may then begin with a text.
    static void Insert(MPXMLElement& parent, const std::string& name, const MPXMLElementRef& child)
    {
        const auto existing = parent.entries.find(name);
        if (existing == parent.entries.end())
            parent.entries.emplace(name, MPXMLValue{child});
        else if (auto* members = std::get_if<std::vector<MPXMLValue>>(&existing->second.content))
            members->push_back(MPXMLValue{child});
        else
            existing->second =
                MPXMLValue{std::vector<MPXMLValue>{std::move(existing->second), MPXMLValue{child}}};
    }

    // Borrowed: dictionaryWithData owns the parser and outlives the builder.
    XML_Parser m_Parser;
    std::shared_ptr<MPXMLElement> m_Root;
    std::vector<OpenElement> m_Stack;
    const char* m_Refusal = nullptr;
};

ErrorValue ReaderError(long code, std::string description)
{
    return ErrorValue{kMPXMLParserErrorDomain, code, std::move(description), nullptr, "", ""};
}
} // namespace

MPXMLElementRef MPXMLParser::dictionaryWithData(const std::string& data, std::optional<ErrorValue>& error)
{
    // Clears what an earlier call may have left, so after success `error` is empty.
    error.reset();
    if (data.empty())
    {
        error = ReaderError(XML_ERROR_NO_ELEMENTS, XML_ErrorString(XML_ERROR_NO_ELEMENTS));
        return nullptr;
    }
    // XML_Parse takes the length as an int, so anything longer must be turned away before the cast
    // below.
    if (data.size() > static_cast<size_t>(INT_MAX))
    {
        error = ReaderError(XML_ERROR_NO_MEMORY, XML_ErrorString(XML_ERROR_NO_MEMORY));
        return nullptr;
    }
    // The deleter frees the parser on every return path from here on.
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                        &XML_ParserFree);
    if (!parser)
    {
        error = ReaderError(XML_ERROR_NO_MEMORY, XML_ErrorString(XML_ERROR_NO_MEMORY));
        return nullptr;
    }
    // No parameter entities and no external entity handler: an entity that
    // names a file or a URL is skipped, never read.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    TreeBuilder builder(parser.get());
    // The handlers cast this pointer back to the builder, so it must be set before parsing starts.
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(
        parser.get(),
        [](void* user, const XML_Char* name, const XML_Char** attributes)
        { static_cast<TreeBuilder*>(user)->start(name, attributes); },
        [](void* user, const XML_Char*) { static_cast<TreeBuilder*>(user)->end(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* user, const XML_Char* text, int length)
                                { static_cast<TreeBuilder*>(user)->characters(text, length); });
    XML_SetStartDoctypeDeclHandler(
        parser.get(), [](void* user, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset)
        { static_cast<TreeBuilder*>(user)->startDoctype(hasInternalSubset); });

    // XML_TRUE marks this as the last piece, so a document cut off in the middle is an error and
    // not a wait for more.
    const XML_Status status = XML_Parse(parser.get(), data.data(), static_cast<int>(data.size()), XML_TRUE);
    // Asked before the status: a stop makes XML_Parse fail as well, and expat's own text would
    // hide the reason.
    if (const char* refusal = builder.refusal())
    {
        error = ReaderError(XML_ERROR_ABORTED, refusal);
        return nullptr;
    }
    if (status != XML_STATUS_OK)
    {
        const XML_Error code = XML_GetErrorCode(parser.get());
        error = ReaderError(code, XML_ErrorString(code));
        return nullptr;
    }
    // The returned pointer shares ownership, so the tree survives the builder.
    return builder.root();
}
} // namespace adnexa
