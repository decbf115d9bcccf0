/*
 * Checks which script methods run around a scene load, and in what order. SetUp registers script
 * classes and gives the manager tables of assemblies, namespaces, classes and methods that refer
 * to each other by index; the tests then fill execution lists with positions in the method table.
 * LoadScene invokes the global callbacks for before and after the awake, through which the manager
 * finds the methods by name and calls them. The hooks append their names to Calls(), so one list
 * shows the whole sequence, the awake included.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/Misc/RuntimeInitializeOnLoadManager.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <string>
#include <vector>

namespace InitOnLoadScripts
{
// A static inside a function is built on first use, so it is ready whatever the order of static
// initialization. It lives as long as the process, which is why SetUp clears it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The engine's own initialize-on-load holder.
class EngineHooks : public brisol::Object
{
    BRISOL_CLASS(EngineHooks, brisol::Object)
public:
    static void Early() { Calls().push_back("EngineHooks.Early"); }
    static void Late() { Calls().push_back("EngineHooks.Late"); }
};

class GameBase : public brisol::Object
{
    BRISOL_CLASS(GameBase, brisol::Object)
public:
    static void Inherited() { Calls().push_back("GameBase.Inherited"); }
    // Neither can be called without target and arguments.
    static void NeedsArgument(int32_t) { Calls().push_back("GameBase.NeedsArgument"); }
    void OnInstance() { Calls().push_back("GameBase.OnInstance"); }
};

class GameHooks : public GameBase
{
    BRISOL_CLASS(GameHooks, GameBase)
public:
    static void First() { Calls().push_back("GameHooks.First"); }
    static void Second() { Calls().push_back("GameHooks.Second"); }
    static void Throws()
    {
        // Recorded before the raise, so a test can tell that the method was entered.
        Calls().push_back("GameHooks.Throws");
        brisol::Raise<brisol::InvalidOperationException>("initializer failed");
    }
};

// The strings are the assembly, here without ".dll", and the namespace. With the class name they
// must match what SetUp puts in the tables.
BRISOL_REGISTER(EngineHooks, "OrvexEngine", "OrvexEngine")
void EngineHooks::Bind(brisol::ClassBuilder<EngineHooks>& c)
{
    c.Method<&EngineHooks::Early>("Early");
    c.Method<&EngineHooks::Late>("Late");
}

BRISOL_REGISTER(GameBase, "Bilm", "Game")
void GameBase::Bind(brisol::ClassBuilder<GameBase>& c)
{
    c.Method<&GameBase::Inherited>("Inherited");
    // This and OnInstance are bound although an initializer call can't supply what they need, so
    // their names are found and it is the argument or the target that rules them out.
    c.Method<&GameBase::NeedsArgument>("NeedsArgument");
    c.Method<&GameBase::OnInstance>("OnInstance");
}

BRISOL_REGISTER(GameHooks, "Bilm", "Game")
void GameHooks::Bind(brisol::ClassBuilder<GameHooks>& c)
{
    c.Method<&GameHooks::First>("First");
    c.Method<&GameHooks::Second>("Second");
    c.Method<&GameHooks::Throws>("Throws");
}
} // namespace InitOnLoadScripts

namespace
{
using InitOnLoadScripts::Calls;
using Orders = std::vector<int32_t>;

class RuntimeInitializeOnLoadTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<InitOnLoadScripts::EngineHooks, InitOnLoadScripts::GameBase,
                                InitOnLoadScripts::GameHooks>();
        ScriptedSceneTest::SetUp();
        m_Manager->SetAssemblyNames({kEngineAssemblyName, "Bilm.dll"});
        {
            // The engine classes this program lacks are reported, not tested.
            LogCapture missingClasses;
            m_Manager->AwakeFromLoad(kDidLoadFromDisk);
        }
        m_Init = &Produce<RuntimeInitializeOnLoadManager>();
        // A scene load looks the manager up in this table; with null in the slot nothing runs.
        SetManagerInTable(kRuntimeInitializeOnLoadManager, m_Init);
        m_Init->m_AssemblyNames = {"OrvexEngine.dll", "Bilm.dll"};
        m_Init->m_NamespaceNames = {"OrvexEngine", "Game"};
        // Class 0: the engine's; class 1: the game's; class 2: gone from the scripts.
        m_Init->m_ClassInfos = {ClassInfo(0, 0, "EngineHooks"), ClassInfo(1, 1, "GameHooks"),
                                ClassInfo(1, 1, "Removed")};
        // The execution lists hold positions in this table, 0 to 7. "Gone" belongs to the removed
        // class, and "Missing" names a method that GameHooks does not have.
        m_Init->m_ClassMethodInfos = {Method(0, "Early", 9),  Method(0, "Late", 1),
                                      Method(1, "First", 5),  Method(1, "Second", 0),
                                      Method(1, "Throws", 0), Method(1, "Inherited", 0),
                                      Method(2, "Gone", 0),   Method(1, "Missing", 0)};
        Calls().clear();
    }

    void RegisterScriptedSceneClasses() override { RegisterEngineClassOf<RuntimeInitializeOnLoadManager>(); }

    static RuntimeInitializeOnLoadManager::ClassInfo ClassInfo(int32_t assembly, int32_t space,
                                                               const char* name)
    {
        // The remaining fields keep their defaults, so engine and game classes differ here just in
        // indices and name. The list a method is put in decides whether it runs with the engine's.
        RuntimeInitializeOnLoadManager::ClassInfo info;
        info.m_AssemblyNameIndex = assembly;
        info.m_NamespaceIndex = space;
        info.m_ClassName = name;
        return info;
    }

    static RuntimeInitializeOnLoadManager::ClassMethodInfo Method(int32_t classIndex, const char* name,
                                                                  int32_t order)
    {
        RuntimeInitializeOnLoadManager::ClassMethodInfo info;
        info.m_ClassIndex = classIndex;
        info.m_MethodName = name;
        info.m_OrderNumber = order;
        return info;
    }

    // Runs the scene load's two lists around an "awake" the test records.
    void LoadScene(int32_t loadMode)
    {
        AwakeFromLoadQueue queue(kMemTempAlloc);
        GetGlobalCallbacks().beforeSceneAwake.Invoke(1, queue, loadMode);
        Calls().push_back("awake");
        GetGlobalCallbacks().afterSceneAwake.Invoke(1, queue, loadMode);
    }

    RuntimeInitializeOnLoadManager* m_Init = nullptr;
};

TEST_F(RuntimeInitializeOnLoadTest, EngineMethodsRunFirstAroundTheAwakeInModes2And4Only)
{
    m_Init->m_BeforeOrvexMethodExecutionOrders = {0};
    m_Init->m_BeforeMethodExecutionOrders = {3, 2};
    m_Init->m_AfterOrvexMethodExecutionOrders = {1};
    m_Init->m_AfterMethodExecutionOrders = {5};
    // Before the awake, {0} gives Early and {3, 2} gives Second, then First. After it, {1} gives
    // Late and {5} gives Inherited, which is listed under GameHooks and found in its base class.
    const std::vector<std::string> ran = {"EngineHooks.Early", "GameHooks.Second",
                                          "GameHooks.First",   "awake",
                                          "EngineHooks.Late",  "GameBase.Inherited"};
    for (int32_t mode : {0, 1, 2, 3, 4, 5})
    {
        // The lists are set one time for all modes, so the run in mode 2 must not use them up
        // before mode 4.
        Calls().clear();
        LoadScene(mode);
        const bool runs = mode == 2 || mode == 4;
        EXPECT_EQ(Calls(), runs ? ran : std::vector<std::string>{"awake"}) << "mode " << mode;
    }
}

TEST_F(RuntimeInitializeOnLoadTest, EntriesThatNameNothingAreSkippedAndTheRestRunInOrder)
{
    // Classes whose stored name indices lie outside their arrays.
    m_Init->m_ClassInfos.push_back(ClassInfo(-1, 1, "GameHooks"));
    m_Init->m_ClassInfos.push_back(ClassInfo(1, 7, "GameHooks"));
    // Class 3 has no valid assembly index and class 4 no valid namespace index, since SetUp stores
    // two names of each.
    m_Init->m_ClassMethodInfos.push_back(Method(3, "First", 0));         // 8
    m_Init->m_ClassMethodInfos.push_back(Method(4, "First", 0));         // 9
    m_Init->m_ClassMethodInfos.push_back(Method(-2, "First", 0));        // 10
    m_Init->m_ClassMethodInfos.push_back(Method(500, "First", 0));       // 11
    m_Init->m_ClassMethodInfos.push_back(Method(1, "NeedsArgument", 0)); // 12
    m_Init->m_ClassMethodInfos.push_back(Method(1, "OnInstance", 0));    // 13
    // Skipped are -1 and 1 << 30, outside the table; 6, a removed class; 7, an unknown method; 8
    // and 9, classes with bad name indices; 10 and 11, bad class indices; 12 and 13, which need an
    // argument or a target. That leaves 2 and 3. First runs before Second although its order
    // number is 5 against 0, so the position in the list decides.
    m_Init->m_BeforeMethodExecutionOrders = {-1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 1 << 30, 3};
    LoadScene(2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GameHooks.First", "GameHooks.Second", "awake"}));
}

TEST_F(RuntimeInitializeOnLoadTest, AThrowingMethodIsLoggedAndStopsNothing)
{
    m_Init->m_BeforeMethodExecutionOrders = {4, 2};
    m_Init->m_AfterOrvexMethodExecutionOrders = {1};
    LogCapture log;
    LoadScene(2);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"GameHooks.Throws", "GameHooks.First", "awake", "EngineHooks.Late"}));
    size_t errors = 0;
    // Counting by the exception's text leaves other log entries out, and the count of one below
    // also rules out logging the error twice.
    for (const LogCapture::Entry& entry : log.Take())
        errors += entry.message.find("initializer failed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1u);
}

TEST_F(RuntimeInitializeOnLoadTest, WithoutTheManagerALoadRunsNothing)
{
    m_Init->m_BeforeOrvexMethodExecutionOrders = {0};
    // The object and its filled list still exist; clearing the table entry alone has to be enough.
    SetManagerInTable(kRuntimeInitializeOnLoadManager, nullptr);
    LoadScene(2);
    EXPECT_EQ(Calls(), std::vector<std::string>{"awake"});
}
} // namespace
