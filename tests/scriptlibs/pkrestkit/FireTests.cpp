/*
 * Checks how Fire walks a handler list: a handler whose target is destroyed is passed over with an
 * error in the log, and the rest still run in order. Results are read from Listener::heard, a
 * static record that the fixture empties before each test, and from the captured log.
 */
#include "tests/scriptlibs/pkrestkit/PKRestKitFixture.h"

#include <gtest/gtest.h>

namespace PKRestKitTests
{
namespace
{
using ScriptLibs::PKRestKit;
using Strings = std::vector<std::string>;

class PKRestKitFireTest : public PKRestKitFixture
{
protected:
    static Ref<TextHandler> On(const Ref<Listener>& listener)
    {
        return brisol::MakeDelegate<TextHandler, &Listener::OnText>(listener);
    }
    // Folds the handlers from left to right, starting from a null delegate, so call order is list
    // order. The cast back holds because only TextHandlers go in.
    static Ref<TextHandler> Combine(std::initializer_list<Ref<TextHandler>> handlers)
    {
        Ref<brisol::Delegate> combined;
        for (const Ref<TextHandler>& handler : handlers)
            combined = brisol::Delegate::Combine(combined, Ref<brisol::Delegate>(handler.Get()));
        return Ref<TextHandler>(static_cast<TextHandler*>(combined.Get()));
    }
};

TEST_F(PKRestKitFireTest, AHandlerOnADestroyedComponentIsSkippedWhileTheOthersRun)
{
    const Ref<Listener> first = MakeListener("first");
    const Ref<Listener> gone = MakeListener("gone");
    const Ref<Listener> last = MakeListener("last");
    const Ref<TextHandler> handlers =
        Combine({On(first), On(gone), brisol::MakeStaticDelegate<TextHandler, &Listener::OnTextStatic>(
                                          Listener::StaticClass()),
                 On(last)});
    // Destroyed after the list was built, so the delegate still refers to the dead component when
    // it fires.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(gone.Get()));

    PKRestKit::Fire(handlers, Text("shared"));
    EXPECT_EQ(Listener::heard, (Strings{"first:shared", "static:shared", "last:shared"}));
    const Strings errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PKRestKitTests.Listener.OnText"), std::string::npos) << errors[0];
}

// A handler that destroys a listener further down the list: that listener is
// skipped when its turn comes, not called on a dead object.
TEST_F(PKRestKitFireTest, AHandlerDestroyingALaterOneGetsItSkipped)
{
    const Ref<Listener> first = MakeListener("first");
    const Ref<Listener> second = MakeListener("second");
    first->victim = second;
    // The first entry notes "x" and destroys the second listener's object, the second entry is
    // skipped with the one error, and the third entry shows that the walk goes on afterwards.
    PKRestKit::Fire(Combine({On(first), On(second), On(first)}), Text("x"));
    EXPECT_EQ(Listener::heard, (Strings{"first:x", "first:x"}));
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
}

TEST_F(PKRestKitFireTest, NoHandlersRaiseNothing)
{
    // A null delegate counts as an empty list, so not even a log message is expected.
    PKRestKit::Fire(Ref<TextHandler>(), Text("x"));
    EXPECT_TRUE(Listener::heard.empty());
    EXPECT_TRUE(m_Log.Take().empty());
}
} // namespace
} // namespace PKRestKitTests
