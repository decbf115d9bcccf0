/*
 * Wraps plain native functions as script delegates and checks what crosses the boundary in each
 * direction. The delegate classes supply the signatures, DelegateForNativeFunction builds a
 * delegate from one of them and a function pointer, and Invoke then runs the native function.
 * NativeReport logs what it was given in g_Received, which the first test clears before each set
 * of calls it checks. Signatures that cannot cross are expected to raise while the delegate is
 * being made, before any call.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/NativeFunctionDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

class Sprite : public Object
{
    BRISOL_CLASS(Sprite, Object)
};

// The first type argument is the return type and the rest are the parameters, in order.
class Report : public DelegateType<int32_t, Ref<String>, int32_t, Ref<String>, float>
{
    BRISOL_CLASS(Report, MulticastDelegate)
};
class SpriteHandler : public DelegateType<void, int32_t, Ref<Sprite>>
{
    BRISOL_CLASS(SpriteHandler, MulticastDelegate)
};
class SamplesHandler : public DelegateType<void, Ref<ArrayOf<float>>>
{
    BRISOL_CLASS(SamplesHandler, MulticastDelegate)
};
class NameSource : public DelegateType<Ref<String>>
{
    BRISOL_CLASS(NameSource, MulticastDelegate)
};

BRISOL_REGISTER(Sprite, "NativeFunctionTests", "Tests")
void Sprite::Bind(ClassBuilder<Sprite>&) {}
BRISOL_REGISTER(Report, "NativeFunctionTests", "Tests")
void Report::Bind(ClassBuilder<Report>&) {}
BRISOL_REGISTER(SpriteHandler, "NativeFunctionTests", "Tests")
void SpriteHandler::Bind(ClassBuilder<SpriteHandler>&) {}
BRISOL_REGISTER(SamplesHandler, "NativeFunctionTests", "Tests")
void SamplesHandler::Bind(ClassBuilder<SamplesHandler>&) {}
BRISOL_REGISTER(NameSource, "NativeFunctionTests", "Tests")
void NameSource::Bind(ClassBuilder<NameSource>&) {}

std::vector<std::string> g_Received;

// A null note is logged as "(null)" to keep it apart from an empty text. The title has no such
// check, so callers must pass one.
int32_t NativeReport(const char* title, int32_t count, const char* note, float ratio)
{
    g_Received.push_back(std::string(title) + "|" + std::to_string(count) + "|" +
                         (note == nullptr ? "(null)" : note) + "|" + std::to_string(ratio));
    return count * 2;
}

void NativeSprite(int32_t, void*) {}
void NativeSamples(void*) {}
Ref<String> NativeName()
{
    return nullptr;
}

// The fallback text matches no expected message, so a wrap that raises nothing fails the caller's
// comparison.
std::string RaisedMessage(void (*make)())
{
    try
    {
        make();
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), NotSupportedException::StaticClass());
        return raised.GetException()->GetMessageUTF8();
    }
    return "(nothing raised)";
}

TEST(NativeFunctionDelegate, TextsCrossAsUtf8AndNumbersUnchangedAndTheResultComesBack)
{
    static_assert(
        std::is_same_v<NativeFunctionOf<Report>, int32_t (*)(const char*, int32_t, const char*, float)>);
    g_Received.clear();
    Ref<Report> report = DelegateForNativeFunction<Report>(&NativeReport);
    EXPECT_EQ(report->Invoke(NewStringFromUTF8("gr\xC3\xBC\xC3\x9F"), 21, nullptr, 0.5f), 42);
    // An empty title has to arrive as an empty text, not as null; the result is -3 * 2 = -6.
    EXPECT_EQ(report->Invoke(NewStringFromUTF8(""), -3, NewStringFromUTF8("\xE2\x82\xAC"), 2.0f), -6);
    EXPECT_EQ(g_Received, (std::vector<std::string>{"gr\xC3\xBC\xC3\x9F|21|(null)|0.500000",
                                                    "|-3|\xE2\x82\xAC|2.000000"}));

    // Combined with a script delegate, the native function is one entry of the chain.
    Ref<Delegate> twice = Delegate::Combine(report, DelegateForNativeFunction<Report>(&NativeReport));
    g_Received.clear();
    // Combine hands back the base delegate type, so a cast is needed to reach the typed Invoke.
    // Both entries return 1 * 2, so the log size is what proves that both ran.
    EXPECT_EQ(static_cast<Report*>(twice.Get())->Invoke(NewStringFromUTF8("x"), 1, nullptr, 1.0f), 2);
    EXPECT_EQ(g_Received.size(), 2u);
}

TEST(NativeFunctionDelegate, ObjectsWithNoNativeFormAreRefusedByName)
{
    struct Case
    {
        void (*make)();
        const char* message;
    };
    // Text is accepted as a parameter in Report but refused here as a return type.
    const Case cases[] = {
        {[] { DelegateForNativeFunction<SpriteHandler>(&NativeSprite); },
         "Cannot marshal type 'Tests.Sprite'."},
        {[] { DelegateForNativeFunction<SamplesHandler>(&NativeSamples); },
         "Cannot marshal type 'System.Single[]'."},
        {[] { DelegateForNativeFunction<NameSource>(&NativeName); }, "Cannot marshal type 'System.String'."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaisedMessage(c.make), c.message);
}

} // namespace
} // namespace brisol::testing
