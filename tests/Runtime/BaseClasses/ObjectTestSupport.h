/*
 * Supplies the object tests with small concrete classes and a fixture that registers them. Derived
 * fixtures extend RegisterTestClasses to add their own classes, and TearDown resets the static
 * cleanup hook so that it can't carry over into a later test.
 */
#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Classes that exist only in these tests, on ids no engine class uses.
class TestGlobalManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(TestGlobalManager, GlobalGameManager, 201, false)
public:
    TestGlobalManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
};

class TestLevelManager : public LevelGameManager
{
    ORVEX_DECLARE_CLASS(TestLevelManager, LevelGameManager, 202, false)
public:
    TestLevelManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
};

// Counts its cleanups, so tests see the destruction order.
class TestTrackedObject : public EditorExtension
{
    ORVEX_DECLARE_CLASS(TestTrackedObject, EditorExtension, 203, false)
public:
    TestTrackedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    // Without a hook this does nothing, so tests can also use the class as a plain object.
    void Cleanup() override
    {
        if (onCleanup != nullptr)
            onCleanup(this);
    }
    // One hook serves all instances: a test that sets it hears of every tracked object cleaned up
    // from then on.
    static inline void (*onCleanup)(Object*) = nullptr;
};

// The object tables with the classes above registered.
class ObjectTablesTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterEngineClassOf<TestGlobalManager>();
        RegisterEngineClassOf<TestLevelManager>();
        RegisterEngineClassOf<TestTrackedObject>();
    }

    void TearDown() override
    {
        // Runs before the hook is cleared, so objects cleaned up during the base teardown can
        // still reach it.
        ObjectTablesFixture::TearDown();
        TestTrackedObject::onCleanup = nullptr;
    }
};
