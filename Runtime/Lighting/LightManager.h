#pragma once

#include <cstddef>

class Light;

// A light's membership in the active-light list.
class LightListNode
{
public:
    explicit LightListNode(Light* light) : m_Light(light) {}
    LightListNode(const LightListNode&) = delete;
    LightListNode& operator=(const LightListNode&) = delete;
    ~LightListNode() { Unlink(); }

    bool IsLinked() const { return m_Next != nullptr; }
    void Unlink();
    Light* GetLight() const { return m_Light; }
    LightListNode* GetNext() const { return m_Next; }

private:
    friend class LightManager;
    Light* m_Light;
    LightListNode* m_Previous = nullptr;
    LightListNode* m_Next = nullptr;
};

// The enabled lights of active game objects, which the culling of every
// camera walks: a circular list behind a head node, appended at the tail, so
// a walk meets the lights in the order in which they were last added.
class LightManager
{
public:
    LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;
    ~LightManager();

    // Unlinks the node first when it is in the list already.
    void AddLight(LightListNode& node);
    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    size_t CountLights() const;

    class Iterator
    {
    public:
        explicit Iterator(const LightListNode* node) : m_Node(node) {}
        Light& operator*() const { return *m_Node->GetLight(); }
        Iterator& operator++()
        {
            m_Node = m_Node->GetNext();
            return *this;
        }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        const LightListNode* m_Node;
    };
    Iterator begin() const { return Iterator(m_Head.m_Next); }
    Iterator end() const { return Iterator(&m_Head); }

private:
    LightListNode m_Head{nullptr};
};

// The active-light list of the process (main thread only).
LightManager& GetLightManager();
