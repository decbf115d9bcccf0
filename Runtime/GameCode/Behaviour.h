#pragma once

#include "Runtime/BaseClasses/Component.h"

#include <cstdint>

// A component that can be switched on and off. It is registered with its
// manager(s) exactly while it is enabled and its game object is active in the
// hierarchy; which managers it joins is the concrete class's choice.
class Behaviour : public Component
{
    ORVEX_DECLARE_CLASS(Behaviour, Component, ClassID::Behaviour, true)
    ORVEX_DECLARE_SERIALIZE(Behaviour)
public:
    Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    // Create and destroy the four behaviour managers.
    static void InitializeClass();
    static void CleanupClass();

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Does nothing when the value is unchanged.
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }
    // Joins or leaves the managers so that it is registered exactly when
    // `active` and enabled.
    void UpdateEnabledState(bool active);

private:
    bool IsGameObjectActive() const;

    uint8_t m_Enabled = 1;
    uint8_t m_IsAddedToManager = 0;
};
