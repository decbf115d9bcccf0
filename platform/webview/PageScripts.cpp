#include "platform/webview/PageScripts.h"

#include "platform/webview/ScriptText.h"
#include "platform/webview/duktape/ScriptHeapHooks.h"

#include <duktape.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace webview
{
namespace
{
const char* const kNavigationFunction = "\xff" "navigate";

// Installed before any page script: where a page may ask to go elsewhere.
const char kPrelude[] = R"JS(
(function (global, navigate) {
    var location = {};
    var href = 'about:blank';
    Object.defineProperty(location, 'href', {
        get: function () { return href; },
        set: function (url) { navigate(String(url)); }
    });
    location.assign = function (url) { navigate(String(url)); };
    location.replace = function (url) { navigate(String(url)); };
    location.toString = function () { return href; };
    Object.defineProperty(global, 'location', {
        get: function () { return location; },
        set: function (url) { navigate(String(url)); }
    });
    global.window = global;
})
)JS";

bool EqualsIgnoringCase(const std::string& text, size_t at, const char* word)
{
    for (size_t i = 0; word[i] != '\0'; ++i)
    {
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != static_cast<unsigned char>(word[i]))
            return false;
    }
    return true;
}

size_t FindIgnoringCase(const std::string& text, const char* word, size_t from)
{
    for (size_t at = from; at < text.size(); ++at)
    {
        if (EqualsIgnoringCase(text, at, word))
            return at;
    }
    return std::string::npos;
}

bool HasSourceAttribute(const std::string& openingTag)
{
    for (size_t at = FindIgnoringCase(openingTag, "src", 0); at != std::string::npos;
         at = FindIgnoringCase(openingTag, "src", at + 1))
    {
        const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(openingTag[at - 1]));
        size_t next = at + 3;
        while (next < openingTag.size() && std::isspace(static_cast<unsigned char>(openingTag[next])))
            ++next;
        if (wordStart && next < openingTag.size() && openingTag[next] == '=')
            return true;
    }
    return false;
}
} // namespace

struct PageScripts::Heap
{
    ScriptHeapState state;
    duk_context* context = nullptr;
    NavigationRequest navigate;

    // Each block carries its size in front, so the heap's total is known.
    static constexpr size_t kHeader = alignof(std::max_align_t);

    static void* Allocate(void* udata, duk_size_t size)
    {
        auto* heap = static_cast<ScriptHeapState*>(udata);
        if (size > kScriptHeapLimit - heap->allocated)
            return nullptr;
        auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
        if (block == nullptr)
            return nullptr;
        std::memcpy(block, &size, sizeof size);
        heap->allocated += size;
        return block + kHeader;
    }
    static void* Reallocate(void* udata, void* pointer, duk_size_t size)
    {
        if (pointer == nullptr)
            return Allocate(udata, size);
        auto* heap = static_cast<ScriptHeapState*>(udata);
        unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
        size_t old = 0;
        std::memcpy(&old, block, sizeof old);
        if (size > old && size - old > kScriptHeapLimit - heap->allocated)
            return nullptr;
        auto* moved = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, &size, sizeof size);
        heap->allocated = heap->allocated - old + size;
        return moved + kHeader;
    }
    static void Free(void* udata, void* pointer)
    {
        if (pointer == nullptr)
            return;
        auto* heap = static_cast<ScriptHeapState*>(udata);
        unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
        size_t old = 0;
        std::memcpy(&old, block, sizeof old);
        heap->allocated -= old;
        std::free(block);
    }

    static duk_ret_t Navigate(duk_context* context)
    {
        duk_push_current_function(context);
        duk_get_prop_string(context, -1, "\xff" "heap");
        auto* heap = static_cast<Heap*>(duk_get_pointer(context, -1));
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(context, 0, &length);
        const std::string url = ScriptTextToUtf8(std::string_view(text, length));
        if (heap != nullptr && heap->navigate)
            heap->navigate(url);
        return 0;
    }

    // Runs the source text under the deadline; leaves its value or its error.
    bool Run(const std::string& source) { return duk_peval_lstring(context, source.data(), source.size()) == 0; }

    static duk_ret_t ToText(duk_context* context, void*)
    {
        duk_to_string(context, -1);
        return 1;
    }

    // The value left by Run as text, or none. Called before the deadline is
    // lifted: making an object's text runs the page's own script, which may
    // loop or throw like any other.
    std::optional<std::string> Result(bool ran)
    {
        std::optional<std::string> result;
        if (ran && (duk_is_undefined(context, -1) || duk_is_null(context, -1)))
            result = std::string();
        else if (ran && duk_safe_call(context, &Heap::ToText, nullptr, 1, 1) == DUK_EXEC_SUCCESS)
        {
            duk_size_t length = 0;
            const char* text = duk_get_lstring(context, -1, &length);
            result = ScriptTextToUtf8(std::string_view(text, length));
        }
        else
            std::fprintf(stderr, "Page script error: %s\n", duk_safe_to_string(context, -1));
        duk_pop(context);
        return result;
    }
};

PageScripts::PageScripts(const std::string& userAgent, NavigationRequest navigate) : m(std::make_unique<Heap>())
{
    m->navigate = std::move(navigate);
    m->context = duk_create_heap(&Heap::Allocate, &Heap::Reallocate, &Heap::Free, &m->state, OrvexDuktapeFatal);
    duk_context* context = m->context;

    duk_push_global_object(context);
    duk_push_object(context);
    duk_push_lstring(context, userAgent.data(), userAgent.size());
    duk_put_prop_string(context, -2, "userAgent");
    duk_put_prop_string(context, -2, "navigator");
    duk_pop(context);

    if (duk_peval_string(context, kPrelude) == 0)
    {
        duk_push_global_object(context);
        duk_push_c_function(context, &Heap::Navigate, 1);
        duk_push_pointer(context, m.get());
        duk_put_prop_string(context, -2, "\xff" "heap");
        duk_dup(context, -1);
        duk_put_global_string(context, kNavigationFunction);
        duk_pcall(context, 2);
    }
    duk_pop(context);
}

PageScripts::~PageScripts()
{
    duk_destroy_heap(m->context);
}

std::optional<std::string> PageScripts::Evaluate(const std::string& script)
{
    m->state.deadline = std::chrono::steady_clock::now() + kScriptTimeLimit;
    std::optional<std::string> result = m->Result(m->Run(script));
    m->state.deadline = std::chrono::steady_clock::time_point::max();
    return result;
}

void PageScripts::RunPageScripts(const std::vector<std::string>& scripts, const std::function<bool()>& stillWanted)
{
    m->state.deadline = std::chrono::steady_clock::now() + kScriptTimeLimit;
    for (const std::string& script : scripts)
    {
        if (std::chrono::steady_clock::now() >= m->state.deadline)
            break;
        m->Result(m->Run(script));
        if (!stillWanted())
            break;
    }
    m->state.deadline = std::chrono::steady_clock::time_point::max();
}

std::vector<std::string> PageScripts::InlineScripts(const std::string& html)
{
    std::vector<std::string> scripts;
    size_t at = 0;
    while ((at = FindIgnoringCase(html, "<script", at)) != std::string::npos)
    {
        const size_t nameEnd = at + 7;
        if (nameEnd < html.size() && html[nameEnd] != '>' && html[nameEnd] != '/' &&
            !std::isspace(static_cast<unsigned char>(html[nameEnd])))
        {
            at = nameEnd;
            continue;
        }
        const size_t tagEnd = html.find('>', at);
        if (tagEnd == std::string::npos)
            break;
        const std::string openingTag = html.substr(at, tagEnd - at);
        const size_t close = FindIgnoringCase(html, "</script", tagEnd + 1);
        const size_t bodyEnd = close == std::string::npos ? html.size() : close;
        if (!HasSourceAttribute(openingTag))
            scripts.push_back(html.substr(tagEnd + 1, bodyEnd - tagEnd - 1));
        at = bodyEnd;
    }
    return scripts;
}
} // namespace webview
