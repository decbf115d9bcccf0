#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <vector>

class AwakeFromLoadQueue;

// The static script methods the build marked to run around a scene load, as
// the build stored them: the classes and methods by name and index, and four
// run orders (the engine's methods and the game's, before and after the
// scene's objects awake). Read-only after loading. A scene loaded in mode 2
// or 4 runs the "before" lists ahead of awakening its objects and the "after"
// lists once they are awake, the engine's methods first.
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager,
                        ClassID::RuntimeInitializeOnLoadManager, false)
    ORVEX_DECLARE_SERIALIZE(RuntimeInitializeOnLoadManager)
public:
    RuntimeInitializeOnLoadManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
    {
    }

    // Hook the two runs into the scene load's before- and after-awake lists.
    static void InitializeClass();
    static void CleanupClass();
    // The scene load's handlers: only load modes 2 and 4 run anything.
    static void RunBeforeSceneAwake(int32_t sceneHandle, AwakeFromLoadQueue& loadedObjects, int32_t loadMode);
    static void RunAfterSceneAwake(int32_t sceneHandle, AwakeFromLoadQueue& loadedObjects, int32_t loadMode);

    // The engine's list, then the game's, of the chosen moment.
    void Run(bool beforeSceneAwake) const;
    // Invokes each listed method as a static method without arguments. An
    // index that does not name a method (or a method whose class, or a class
    // whose names, lie outside their arrays) is skipped, as are classes and
    // methods the scripts no longer have, and methods that are not static
    // or take parameters; an exception is handled by the invocation and the
    // walk goes on.
    void RunMethods(std::vector<int32_t> methodIndices) const;

    struct ClassInfo
    {
        int32_t m_AssemblyNameIndex = 0;
        int32_t m_NamespaceIndex = 0;
        EngineString m_ClassName;
        int32_t m_NumOfMethods = 0;
        int32_t m_MethodIndex = 0;
        bool m_IsOrvexClass = false;

        static const char* GetTypeString() { return "ClassInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    struct ClassMethodInfo
    {
        int32_t m_ClassIndex = 0;
        EngineString m_MethodName;
        int32_t m_OrderNumber = 0;

        static const char* GetTypeString() { return "ClassMethodInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    std::vector<EngineString> m_AssemblyNames;
    std::vector<EngineString> m_NamespaceNames;
    std::vector<ClassInfo> m_ClassInfos;
    std::vector<ClassMethodInfo> m_ClassMethodInfos;
    std::vector<int32_t> m_BeforeOrvexMethodExecutionOrders;
    std::vector<int32_t> m_AfterOrvexMethodExecutionOrders;
    std::vector<int32_t> m_BeforeMethodExecutionOrders;
    std::vector<int32_t> m_AfterMethodExecutionOrders;
};

// The manager of slot 19; null before the global managers are loaded.
RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager();

template <class TransferFunction>
void RuntimeInitializeOnLoadManager::ClassInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_AssemblyNameIndex);
    TRANSFER(m_NamespaceIndex);
    transfer.Align();
    TRANSFER(m_ClassName);
    transfer.Align();
    TRANSFER(m_NumOfMethods);
    TRANSFER(m_MethodIndex);
    transfer.Align();
    TRANSFER(m_IsOrvexClass);
    transfer.Align();
}

template <class TransferFunction>
void RuntimeInitializeOnLoadManager::ClassMethodInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_ClassIndex);
    TRANSFER(m_MethodName);
    transfer.Align();
    TRANSFER(m_OrderNumber);
    transfer.Align();
}

template <class TransferFunction>
void RuntimeInitializeOnLoadManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    TRANSFER(m_AssemblyNames);
    TRANSFER(m_NamespaceNames);
    transfer.Align();
    TRANSFER(m_ClassInfos);
    transfer.Align();
    TRANSFER(m_ClassMethodInfos);
    transfer.Align();
    TRANSFER(m_BeforeOrvexMethodExecutionOrders);
    TRANSFER(m_AfterOrvexMethodExecutionOrders);
    TRANSFER(m_BeforeMethodExecutionOrders);
    TRANSFER(m_AfterMethodExecutionOrders);
    transfer.Align();
    transfer.Align();
}
