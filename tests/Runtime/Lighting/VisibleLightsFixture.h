/*
 * Builds visible-light lists for tests without a scene. Each added light gets a record of its own
 * and a list entry with matching values, and the class keeps the records until it is destroyed.
 */
#pragma once

// Hand-made visible-light lists over free-standing light records.
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/VisibleLights.h"

#include <vector>

class TestVisibleLights
{
public:
    // Room for every light a test adds: entries stay where they are.
    TestVisibleLights() { list.lights.reserve(4096); }
    TestVisibleLights(const TestVisibleLights&) = delete;
    TestVisibleLights& operator=(const TestVisibleLights&) = delete;
    ~TestVisibleLights()
    {
        // The entries go first, so none is left in the list when the references taken at creation
        // are dropped.
        list.Clear();
        for (SharedLightData* record : m_Records)
            record->Release();
    }

    // A light at the position looking along +Z, white, range 10.
    VisibleLight& Add(int32_t type, int32_t renderMode = 0, const Vector3f& position = Vector3f(0, 0, 0))
    {
        SharedLightData* record = SharedLightData::Create();
        m_Records.push_back(record);
        record->m_Type = type;
        record->m_RenderMode = renderMode;
        record->m_LightToWorld.SetTranslate(position);
        record->m_WorldToLight.SetTranslate(-position);
        record->m_VertexLight.type = type;
        // A w of 0 marks a direction and 1 a point in space.
        record->m_VertexLight.position = Vector4f(position, type == kLightDirectional ? 0.0f : 1.0f);
        VisibleLight& entry = list.Append(*record);
        entry.type = type;
        entry.renderMode = renderMode;
        entry.cullingMask = 0xFFFFFFFFu;
        entry.position = position;
        entry.range = record->m_Range;
        entry.importance = 1.0f;
        // The count becomes the length of the list, so directional lights must be added before all
        // others: a spot followed by a directional light would give 2.
        if (type == kLightDirectional)
            list.directionalCount = static_cast<int32_t>(list.lights.size());
        // The reference holds while the list stays within its 4096 reserved entries.
        return entry;
    }

    VisibleLightList list;

private:
    std::vector<SharedLightData*> m_Records;
};
