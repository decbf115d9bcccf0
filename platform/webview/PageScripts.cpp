#include "platform/webview/PageScripts.h"

#include "platform/foundation/RunLoop.h"
#include "platform/webview/PagePrelude.h"
#include "platform/webview/ScriptText.h"
#include "platform/webview/duktape/ScriptHeapHooks.h"

#include <duktape.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

namespace webview
{
namespace
{
const char* const kHeapKey = "\xff"
                             "heap";
const char* const kHooksKey = "\xff"
                              "hooks";
// Browsers hold repeating timers to a few milliseconds, so one cannot spin the loop.
constexpr double kShortestInterval = 0.004;

// The prelude compiled once for the process, as Duktape bytecode: compiling
// its text again for every page was most of what loading a small page cost.
// Empty when the prelude does not compile.
const std::string& PreludeBytecode()
{
    static const std::string bytecode = []
    {
        std::string bytes;
        duk_context* scratch = duk_create_heap(nullptr, nullptr, nullptr, nullptr, OrvexDuktapeFatal);
        if (duk_pcompile_string(scratch, 0, kPagePrelude) == 0)
        {
            duk_dump_function(scratch);
            duk_size_t size = 0;
            const void* data = duk_get_buffer_data(scratch, -1, &size);
            bytes.assign(static_cast<const char*>(data), size);
        }
        duk_destroy_heap(scratch);
        return bytes;
    }();
    return bytecode;
}

// Runs the prelude's program in the heap, as duk_peval_string would: 0 and
// the prelude's function on the stack, or an error and the error. The
// bytecode is this process's own, so loading it needs no check.
duk_int_t EvaluatePrelude(duk_context* context)
{
    const std::string& bytecode = PreludeBytecode();
    if (bytecode.empty())
        return duk_peval_string(context, kPagePrelude);
    void* buffer = duk_push_fixed_buffer(context, bytecode.size());
    std::memcpy(buffer, bytecode.data(), bytecode.size());
    duk_load_function(context);
    return duk_pcall(context, 0);
}
// Duktape looks at the deadline every 256 instructions.
constexpr unsigned kSpentTurnGraceChecks = 40;
} // namespace

struct PageScripts::Heap
{
    ScriptHeapState state;
    duk_context* context = nullptr;
    PageHost* host = nullptr;
    // Timers of the run loop, by the ids the page holds.
    struct PendingTimer
    {
        foundation::RunLoop::TimerId timer;
        bool repeats;
    };
    std::map<double, PendingTimer> timers;
    double lastTimerId = 0;
    // Run-loop callbacks hold this weakly: once the heap is gone they do nothing.
    std::shared_ptr<Heap*> self;
    // The limit all of this turn's scripts share; none until one runs.
    std::optional<std::chrono::steady_clock::time_point> turnDeadline;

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

    static Heap& Of(duk_context* context)
    {
        duk_push_heap_stash(context);
        duk_get_prop_string(context, -1, kHeapKey);
        auto* heap = static_cast<Heap*>(duk_get_pointer(context, -1));
        duk_pop_2(context);
        return *heap;
    }

    // A value as UTF-8 text: the page's own texts hold surrogate halves.
    static std::string Text(duk_context* context, duk_idx_t index)
    {
        duk_size_t length = 0;
        const char* text = duk_safe_to_lstring(context, index, &length);
        return ScriptTextToUtf8(std::string_view(text, length));
    }

    // The element the argument names in the document shown, or none.
    static ElementIndex ElementArgument(duk_context* context, HtmlDocument*& document)
    {
        document = Of(context).host->Document();
        const double index = duk_to_number(context, 0);
        if (document == nullptr || !(index >= 0) || index >= static_cast<double>(document->ElementCount()))
            return kNoElement;
        return static_cast<ElementIndex>(index);
    }

    static duk_ret_t PushIndex(duk_context* context, ElementIndex element)
    {
        duk_push_int(context, element);
        return 1;
    }

    // The native calls of the prelude, each on the document shown.
    static duk_ret_t Navigate(duk_context* context)
    {
        Of(context).host->NavigateFromScript(Text(context, 0));
        return 0;
    }
    static duk_ret_t Reload(duk_context* context)
    {
        Of(context).host->ReloadFromScript();
        return 0;
    }
    static duk_ret_t Url(duk_context* context)
    {
        const std::string url = Of(context).host->DocumentURL();
        duk_push_lstring(context, url.data(), url.size());
        return 1;
    }
    static duk_ret_t ById(duk_context* context)
    {
        HtmlDocument* document = Of(context).host->Document();
        return PushIndex(context, document == nullptr ? kNoElement : document->ElementById(Text(context, 0)));
    }
    static duk_ret_t Query(duk_context* context)
    {
        HtmlDocument* document = Of(context).host->Document();
        return PushIndex(context,
                         document == nullptr ? kNoElement : document->QuerySelector(Text(context, 0)));
    }
    static duk_ret_t ByTag(duk_context* context)
    {
        HtmlDocument* document = Of(context).host->Document();
        return PushIndex(context, document == nullptr ? kNoElement : document->FirstByTag(Text(context, 0)));
    }
    static duk_ret_t PushIndices(duk_context* context, const std::vector<ElementIndex>& indices)
    {
        duk_push_array(context);
        for (size_t i = 0; i < indices.size(); ++i)
        {
            duk_push_int(context, indices[i]);
            duk_put_prop_index(context, -2, static_cast<duk_uarridx_t>(i));
        }
        return 1;
    }
    static duk_ret_t AllByTag(duk_context* context)
    {
        HtmlDocument* document = Of(context).host->Document();
        return PushIndices(context, document == nullptr ? std::vector<ElementIndex>{}
                                                        : document->AllByTag(Text(context, 0)));
    }
    static duk_ret_t Ancestry(duk_context* context)
    {
        HtmlDocument* document = nullptr;
        const ElementIndex element = ElementArgument(context, document);
        return PushIndices(context,
                           element == kNoElement ? std::vector<ElementIndex>{} : document->Ancestry(element));
    }
    static duk_ret_t Tag(duk_context* context)
    {
        HtmlDocument* document = nullptr;
        const ElementIndex element = ElementArgument(context, document);
        const std::string tag = element == kNoElement ? std::string() : document->TagName(element);
        duk_push_lstring(context, tag.data(), tag.size());
        return 1;
    }
    static duk_ret_t Parent(duk_context* context)
    {
        HtmlDocument* document = nullptr;
        const ElementIndex element = ElementArgument(context, document);
        return PushIndex(context, element == kNoElement ? kNoElement : document->Parent(element));
    }
    static duk_ret_t GetAttribute(duk_context* context)
    {
        HtmlDocument* document = nullptr;
        const ElementIndex element = ElementArgument(context, document);
        const std::string* value =
            element == kNoElement ? nullptr : document->Attribute(element, Text(context, 1));
        if (value == nullptr)
            duk_push_null(context);
        else
            duk_push_lstring(context, value->data(), value->size());
        return 1;
    }
    static duk_ret_t SetAttribute(duk_context* context)
    {
        HtmlDocument* document = nullptr;
        const ElementIndex element = ElementArgument(context, document);
        if (element == kNoElement)
            return 0;
        const std::string name = Text(context, 1);
        document->SetAttribute(element, name, Text(context, 2));
        // Attribute names are without case: "SRC" is the source too.
        const bool source = name.size() == 3 && strncasecmp(name.c_str(), "src", 3) == 0;
        if (source && document->TagName(element) == "iframe")
            Of(context).host->FrameSourceChanged(element);
        return 0;
    }
    static duk_ret_t Log(duk_context* context)
    {
        std::fprintf(stderr, "Page console: %s\n", Text(context, 0).c_str());
        return 0;
    }
    static duk_ret_t Error(duk_context* context)
    {
        std::fprintf(stderr, "Page script error: %s\n", Text(context, 0).c_str());
        return 0;
    }
    static duk_ret_t SetTimer(duk_context* context)
    {
        Heap& heap = Of(context);
        const double delay = std::max(0.0, duk_to_number(context, 0)) / 1000.0;
        const bool repeat = duk_to_boolean(context, 1) != 0;
        if (heap.timers.size() >= kPendingTimerLimit)
        {
            duk_push_int(context, 0);
            return 1;
        }
        const double id = ++heap.lastTimerId;
        const foundation::RunLoop::TimerId timer = foundation::RunLoop::Main().AddTimer(
            delay, repeat ? std::max(delay, kShortestInterval) : 0.0, heap.TimerCallback(id));
        heap.timers[id] = {timer, repeat};
        duk_push_number(context, id);
        return 1;
    }
    static duk_ret_t ClearTimer(duk_context* context)
    {
        Heap& heap = Of(context);
        const auto found = heap.timers.find(duk_to_number(context, 0));
        if (found != heap.timers.end())
        {
            foundation::RunLoop::Main().CancelTimer(found->second.timer);
            heap.timers.erase(found);
        }
        return 0;
    }

    void PushNatives()
    {
        static const duk_function_list_entry kNatives[] = {
            {"navigate", &Navigate, 1},
            {"reload", &Reload, 0},
            {"url", &Url, 0},
            {"byId", &ById, 1},
            {"query", &Query, 1},
            {"byTag", &ByTag, 1},
            {"allByTag", &AllByTag, 1},
            {"ancestry", &Ancestry, 1},
            {"tag", &Tag, 1},
            {"parent", &Parent, 1},
            {"getAttr", &GetAttribute, 2},
            {"setAttr", &SetAttribute, 3},
            {"log", &Log, 1},
            {"error", &Error, 1},
            {"setTimer", &SetTimer, 2},
            {"clearTimer", &ClearTimer, 1},
            {nullptr, nullptr, 0},
        };
        duk_push_object(context);
        duk_put_function_list(context, -1, kNatives);
    }

    // Everything the page runs in one turn of the loop shares one time limit:
    // with a limit per call, a page whose functions loop would cost the game
    // that limit for every call the host makes into it (an ad's bridge makes
    // several each second), holding the main thread for good. Once the limit
    // is spent, each script still gets kSpentTurnGraceChecks checks (some
    // ten thousand instructions), so a short one ends and a long one stops.
    std::chrono::steady_clock::time_point TurnDeadline()
    {
        if (!turnDeadline)
        {
            turnDeadline = std::chrono::steady_clock::now() + kScriptTimeLimit;
            std::weak_ptr<Heap*> weak = self;
            foundation::RunLoop::Main().AddTimer(0.0, 0.0,
                                                 [weak]
                                                 {
                                                     if (const std::shared_ptr<Heap*> alive = weak.lock())
                                                         (*alive)->turnDeadline.reset();
                                                 });
        }
        return *turnDeadline;
    }
    void SetDeadline()
    {
        state.deadline = TurnDeadline();
        state.graceChecks = kSpentTurnGraceChecks;
    }
    void ClearDeadline() { state.deadline = std::chrono::steady_clock::time_point::max(); }

    // Calls a hook of the prelude with the pushed arguments, to end by the
    // turn's deadline; leaves its result on the stack when it answers true.
    bool CallHook(const char* name, int argumentCount, const std::function<void()>& pushArguments)
    {
        duk_push_heap_stash(context);
        duk_get_prop_string(context, -1, kHooksKey);
        duk_remove(context, -2);
        if (!duk_is_object(context, -1))
        {
            duk_pop(context);
            return false;
        }
        duk_push_string(context, name);
        pushArguments();
        SetDeadline();
        const bool ran = duk_pcall_prop(context, -2 - argumentCount, argumentCount) == 0;
        ClearDeadline();
        duk_remove(context, -2);
        if (!ran)
        {
            std::fprintf(stderr, "Page script error: %s\n", duk_safe_to_string(context, -1));
            duk_pop(context);
        }
        return ran;
    }

    // Timers share the turn's time limit too, so a page with many slow
    // timers cannot hold the loop for long; those due once it is spent wait
    // for a later turn.
    void FireTimer(double id)
    {
        const auto found = timers.find(id);
        if (found == timers.end())
            return;
        if (std::chrono::steady_clock::now() >= TurnDeadline())
        {
            // A repeating timer comes again anyway; a single one is moved on.
            if (!found->second.repeats)
                found->second.timer = foundation::RunLoop::Main().AddTimer(0.0, 0.0, TimerCallback(id));
            return;
        }
        // A repeating timer waits until cleared; a single one is spent now.
        if (!found->second.repeats)
            timers.erase(found);
        if (CallHook("fireTimer", 1, [&] { duk_push_number(context, id); }))
            duk_pop(context);
    }

    std::function<void()> TimerCallback(double id)
    {
        std::weak_ptr<Heap*> weak = self;
        return [weak, id]
        {
            if (const std::shared_ptr<Heap*> alive = weak.lock())
                (*alive)->FireTimer(id);
        };
    }

    // Runs the source text under the deadline; leaves its value or its error.
    bool Run(const std::string& source)
    {
        return duk_peval_lstring(context, source.data(), source.size()) == 0;
    }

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

PageScripts::PageScripts(const std::string& userAgent, PageHost& host) : m(std::make_unique<Heap>())
{
    m->host = &host;
    m->self = std::make_shared<Heap*>(m.get());
    m->context =
        duk_create_heap(&Heap::Allocate, &Heap::Reallocate, &Heap::Free, &m->state, OrvexDuktapeFatal);
    duk_context* context = m->context;

    duk_push_heap_stash(context);
    duk_push_pointer(context, m.get());
    duk_put_prop_string(context, -2, kHeapKey);
    duk_pop(context);

    duk_push_global_object(context);
    duk_push_object(context);
    duk_push_lstring(context, userAgent.data(), userAgent.size());
    duk_put_prop_string(context, -2, "userAgent");
    duk_put_prop_string(context, -2, "navigator");
    duk_pop(context);

    if (EvaluatePrelude(context) == 0)
    {
        duk_push_global_object(context);
        m->PushNatives();
        if (duk_pcall(context, 2) == 0)
        {
            duk_push_heap_stash(context);
            duk_dup(context, -2);
            duk_put_prop_string(context, -2, kHooksKey);
            duk_pop(context);
        }
        else
            std::fprintf(stderr, "Page script engine: the prelude failed: %s\n",
                         duk_safe_to_string(context, -1));
    }
    duk_pop(context);
}

PageScripts::~PageScripts()
{
    m->self.reset();
    for (const auto& [id, pending] : m->timers)
        foundation::RunLoop::Main().CancelTimer(pending.timer);
    duk_destroy_heap(m->context);
}

std::optional<std::string> PageScripts::Evaluate(const std::string& script)
{
    m->SetDeadline();
    std::optional<std::string> result = m->Result(m->Run(script));
    m->ClearDeadline();
    return result;
}

void PageScripts::RunPageScripts(const std::vector<std::string>& scripts,
                                 const std::function<bool()>& stillWanted)
{
    m->SetDeadline();
    for (const std::string& script : scripts)
    {
        if (std::chrono::steady_clock::now() >= m->state.deadline)
            break;
        m->Result(m->Run(script));
        if (!stillWanted())
            break;
    }
    m->ClearDeadline();
}

void PageScripts::DocumentChanged()
{
    if (m->CallHook("resetDocument", 0, [] {}))
        duk_pop(m->context);
}

void PageScripts::DispatchLoadEvents()
{
    if (m->CallHook("dispatchLoad", 0, [] {}))
        duk_pop(m->context);
}

std::optional<std::string> PageScripts::DispatchTap(ElementIndex element)
{
    duk_context* context = m->context;
    if (!m->CallHook("tapped", 1, [&] { duk_push_int(context, element); }))
        return std::nullopt;
    std::optional<std::string> link;
    if (duk_is_string(context, -1))
        link = Heap::Text(context, -1);
    duk_pop(context);
    return link;
}
} // namespace webview
