#pragma once

#include "Runtime/Camera/FlareManager.h"

#include <cstdint>
#include <map>

// Flares described in the test, found by the instance ids the test gives
// them, while the feeder lives: what a flare asset would answer, without
// making one.
class FlareFeeder
{
public:
    FlareFeeder()
    {
        s_Current = this;
        SetFlareLookup(&Find);
    }
    ~FlareFeeder()
    {
        SetFlareLookup(nullptr);
        s_Current = nullptr;
    }
    FlareFeeder(const FlareFeeder&) = delete;
    FlareFeeder& operator=(const FlareFeeder&) = delete;

    // A flare of `count` elements at evenly spread places along the line.
    FlareDescription& Add(int32_t instanceID, Texture* texture, int count, int32_t layout = 0)
    {
        FlareDescription& flare = m_Flares[instanceID];
        flare.texture = texture;
        flare.textureLayout = layout;
        flare.useFog = false;
        flare.elements.assign(static_cast<size_t>(count), FlareElement());
        for (int i = 0; i < count; ++i)
            flare.elements[static_cast<size_t>(i)].position = static_cast<float>(i) / static_cast<float>(count);
        return flare;
    }

private:
    static const FlareDescription* Find(int32_t instanceID)
    {
        const auto found = s_Current->m_Flares.find(instanceID);
        return found != s_Current->m_Flares.end() ? &found->second : nullptr;
    }

    static inline FlareFeeder* s_Current = nullptr;
    std::map<int32_t, FlareDescription> m_Flares;
};
