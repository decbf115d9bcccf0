#pragma once

// What the engine core asks of the immediate-mode GUI module. The module
// publishes its implementation through SetIIMGUI from its start-up to its
// shutdown; without one, GetIIMGUI() answers null and script components with
// an OnGUI method are only reported, never called.

#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>
#include <vector>

class MonoBehaviour;

// The keyboard-navigation and control-id memory of one script component (or
// one window) between GUI passes. The component keeps it; the module fills it.
struct ObjectGUIState
{
    enum NavigationState : int32_t
    {
        kSearchingFocusedControl = 1,
        kFocusedControlFound = 2,
        kNextControlFound = 3,
    };

    // One control id handed out, matched again by hint and order next pass.
    struct ControlID
    {
        int32_t hint = 0;
        int32_t id = 0;
        bool isKeyboardControl = false;
        float rect[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    };

    // Called at the start of every OnGUI call: ids stay, matching restarts.
    void ResetForOnGUI()
    {
        navState = kSearchingFocusedControl;
        firstKeyboardID = lastKeyboardID = previousKeyboardID = nextKeyboardID = -1;
        hasKeyboardFocus = 0;
        cursor = 0;
    }

    int32_t navState = kSearchingFocusedControl;
    int32_t firstKeyboardID = -1;
    int32_t lastKeyboardID = -1;
    int32_t previousKeyboardID = -1;
    int32_t nextKeyboardID = -1;
    int32_t hasKeyboardFocus = 0;
    std::vector<ControlID> ids;
    uint32_t cursor = 0;
};

// A script component's place in the GUI's component list: an intrusive,
// circular doubly linked list, so a node leaves in constant time from
// wherever it is, also while the list is walked.
class GUIScriptListNode
{
public:
    explicit GUIScriptListNode(MonoBehaviour* owner = nullptr) : m_Owner(owner) {}
    ~GUIScriptListNode() { RemoveFromList(); }
    GUIScriptListNode(const GUIScriptListNode&) = delete;
    GUIScriptListNode& operator=(const GUIScriptListNode&) = delete;

    MonoBehaviour* GetOwner() const { return m_Owner; }
    bool IsInList() const { return m_Next != nullptr; }
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }

private:
    friend class GUIScriptList;
    GUIScriptListNode* m_Prev = nullptr;
    GUIScriptListNode* m_Next = nullptr;
    MonoBehaviour* const m_Owner;
};

// The list itself: a sentinel node; its members belong to their components.
class GUIScriptList
{
public:
    GUIScriptList() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~GUIScriptList() { Clear(); }
    GUIScriptList(const GUIScriptList&) = delete;
    GUIScriptList& operator=(const GUIScriptList&) = delete;

    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    // Null when empty.
    GUIScriptListNode* Front() const { return IsEmpty() ? nullptr : m_Root.m_Next; }
    size_t Count() const
    {
        size_t count = 0;
        for (const GUIScriptListNode* node = m_Root.m_Next; node != &m_Root; node = node->m_Next)
            ++count;
        return count;
    }
    // First unlinks the node from whatever list holds it.
    void PushBack(GUIScriptListNode& node)
    {
        node.RemoveFromList();
        node.m_Prev = m_Root.m_Prev;
        node.m_Next = &m_Root;
        m_Root.m_Prev->m_Next = &node;
        m_Root.m_Prev = &node;
    }
    // Moves every member, in order, to the end of `other`.
    void MoveAllTo(GUIScriptList& other)
    {
        while (GUIScriptListNode* node = Front())
            other.PushBack(*node);
    }
    void Clear()
    {
        while (GUIScriptListNode* node = Front())
            node->RemoveFromList();
    }

private:
    GUIScriptListNode m_Root;
};

class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
    // Runs one component's OnGUI (on the script object of the instance id)
    // for the current GUI event of the display; true when the event was used.
    virtual bool DoOnGUI(int32_t displayIndex, ObjectGUIState& objectState, int32_t layoutFlag,
                         int32_t skinMode, ScriptingMethodPtr onGUI, int32_t instanceID) = 0;
    // Appends the node at the end of the GUI's component list.
    virtual void AddGUIScript(GUIScriptListNode& node) = 0;
    // The script GUIStyle class; null when the scripting classes lack it.
    virtual ScriptingClassPtr GetGUIStyleClass() = 0;
    // The displays (bit d for display d) a class's OnGUI draws on: its
    // GUITargetAttribute, else 1.
    virtual int32_t GetGUITargetDisplayMask(ScriptingClassPtr scriptClass) = 0;
};
