// The engine-object check of script objects remembers, per thread, the
// classes it found to be engine classes in a small table: classes that share
// a slot, classes that are not engine classes, many more classes than slots
// and other threads must all still get the right answer.
#include "Runtime/Mono/EngineScriptObject.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/New.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{

class EngineObject : public EngineScriptObject
{
    int64_t words[2] = {};
};

class PlainObject : public brisol::Object
{
    int64_t words[4] = {};
};

brisol::Object* CreateEngine(void* memory)
{
    return static_cast<EngineScriptObject*>(new (memory) EngineObject());
}

brisol::Object* CreatePlain(void* memory)
{
    return new (memory) PlainObject();
}

struct Probe
{
    brisol::Ref<brisol::Object> object;
    EngineScriptObject* linkWords;
};

// Far more classes than the table has slots, engine and plain alternating,
// so that every slot is claimed by engine classes and visited by plain ones.
std::vector<Probe> MakeProbes()
{
    static std::vector<const brisol::Class*> classes = [] {
        std::vector<const brisol::Class*> made;
        for (int index = 0; index < 300; ++index)
        {
            const bool engine = index % 2 == 0;
            const std::string name = "CacheProbe" + std::to_string(index);
            brisol::ClassRecordBuilder builder("EngineObjectCacheTests", "Probes", name.c_str(),
                                               brisol::Object::StaticClass());
            builder.SetSizes(engine ? sizeof(EngineObject) : sizeof(PlainObject),
                             engine ? alignof(EngineObject) : alignof(PlainObject), 0);
            builder.SetCreate(engine ? &CreateEngine : &CreatePlain);
            made.push_back(builder.Finish());
        }
        return made;
    }();
    std::vector<Probe> probes;
    for (size_t index = 0; index < classes.size(); ++index)
    {
        brisol::Ref<brisol::Object> object = brisol::NewObject(classes[index]);
        EngineScriptObject* linkWords = index % 2 == 0 ? dynamic_cast<EngineScriptObject*>(object.Get()) : nullptr;
        probes.push_back({object, linkWords});
    }
    return probes;
}

// Each pass in another order: plain classes first, engine ones first, and
// again once every engine class has been remembered.
int CountWrongAnswers(const std::vector<Probe>& probes)
{
    int wrong = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (size_t step = 0; step < probes.size(); ++step)
        {
            const size_t index = pass == 1 ? probes.size() - 1 - step : step;
            wrong += AsEngineScriptObject(probes[index].object.Get()) != probes[index].linkWords;
        }
    return wrong;
}

TEST(EngineScriptObjectCheck, EveryClassIsAnsweredRightOnEveryThreadHoweverTheTableFills)
{
    const std::vector<Probe> probes = MakeProbes();
    ASSERT_NE(probes[0].linkWords, nullptr);
    EXPECT_EQ(AsEngineScriptObject(nullptr), nullptr);

    EXPECT_EQ(CountWrongAnswers(probes), 0);
    int wrongElsewhere[4] = {};
    std::vector<std::thread> workers;
    for (int& wrong : wrongElsewhere)
        workers.emplace_back([&probes, &wrong] { wrong = CountWrongAnswers(probes); });
    for (std::thread& worker : workers)
        worker.join();
    for (int wrong : wrongElsewhere)
        EXPECT_EQ(wrong, 0);
}

} // namespace
