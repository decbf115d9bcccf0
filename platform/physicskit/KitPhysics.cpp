/*
 * Creates the kit's objects and owns two things itself: the single physics instance and the list
 * of materials. CreatePhysics has to come first, since GetKitPhysics answers null until then and
 * again after Release. Scenes and actors are handed out as plain pointers that this code doesn't
 * track. The height field, batch query, friction table and controller manager hold their data and
 * delete themselves on Release.
 */
#include "platform/physicskit/KitWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace physicskit
{
namespace
{
KitPhysics* s_Physics = nullptr;

class KitHeightField final : public HeightField
{
public:
    KitHeightField(uint32_t rows, uint32_t columns, std::vector<int16_t> samples)
        : m_Rows(rows), m_Columns(columns), m_Samples(std::move(samples))
    {
    }
    uint32_t GetRowCount() const override { return m_Rows; }
    uint32_t GetColumnCount() const override { return m_Columns; }
    void Release() override { delete this; }

private:
    uint32_t m_Rows, m_Columns;
    std::vector<int16_t> m_Samples;
};

class KitBatchQuery final : public BatchQuery
{
public:
    void Release() override { delete this; }
};

class KitTireFrictionTable final : public TireFrictionTable
{
public:
    KitTireFrictionTable(uint32_t tires, uint32_t surfaces)
        : m_Tires(tires), m_Surfaces(surfaces), m_Friction(size_t(tires) * surfaces, 1.0f)
    {
    }
    uint32_t GetTireTypeCount() const override { return m_Tires; }
    uint32_t GetSurfaceTypeCount() const override { return m_Surfaces; }
    float GetFriction(uint32_t surface, uint32_t tire) const override
    {
        // Each surface has a row of m_Tires entries: with 4 tire types, surface 2 and tire 1 read
        // entry 2 * 4 + 1 = 9. An index out of range answers 0, not the starting friction of 1.
        return surface < m_Surfaces && tire < m_Tires ? m_Friction[size_t(surface) * m_Tires + tire] : 0.0f;
    }
    void Release() override { delete this; }

private:
    uint32_t m_Tires, m_Surfaces;
    std::vector<float> m_Friction;
};

class KitControllerManager final : public ControllerManager
{
public:
    explicit KitControllerManager(Scene& scene) : m_Scene(scene) {}
    Scene& GetScene() const override { return m_Scene; }
    void Release() override { delete this; }

private:
    Scene& m_Scene;
};
} // namespace

// gDeactivationTime is a Bullet global, so the value set here holds for every Bullet world in the
// process.
KitPhysics::KitPhysics(Foundation& foundation, const ToleranceScale& scale) : m_Foundation(foundation), m_Scale(scale)
{
    // A body at rest this long (in seconds) falls asleep.
    gDeactivationTime = 0.4f;
}

KitPhysics::~KitPhysics()
{
    for (KitMaterial* material : m_Materials)
        delete material;
}

KitPhysics* GetKitPhysics()
{
    return s_Physics;
}

Physics* CreatePhysics(uint32_t version, Foundation& foundation, const ToleranceScale& scale)
{
    // One instance at a time: a second call answers null until Release has cleared s_Physics.
    if (version != kKitVersion || s_Physics != nullptr)
        return nullptr;
    s_Physics = new KitPhysics(foundation, scale);
    return s_Physics;
}

void KitPhysics::Release()
{
    s_Physics = nullptr;
    delete this;
}

Scene* KitPhysics::CreateScene(const SceneDesc& desc)
{
    return new KitScene(desc);
}

Material* KitPhysics::CreateMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    auto* material = new KitMaterial(staticFriction, dynamicFriction, restitution);
    m_Materials.push_back(material);
    return material;
}

uint32_t KitPhysics::GetMaterials(Material** buffer, uint32_t capacity) const
{
    // A buffer smaller than the list gets the oldest materials; the rest are left out without an
    // error.
    uint32_t count = std::min<uint32_t>(capacity, static_cast<uint32_t>(m_Materials.size()));
    std::copy_n(m_Materials.begin(), count, buffer);
    return count;
}

void KitPhysics::ForgetMaterial(KitMaterial& material)
{
    // Compares addresses only and keeps the others in creation order, on which GetMaterials
    // relies. A material that isn't listed changes nothing.
    m_Materials.erase(std::remove(m_Materials.begin(), m_Materials.end(), &material), m_Materials.end());
}

RigidStatic* KitPhysics::CreateRigidStatic(const Pose& pose)
{
    return new KitStatic(*this, pose);
}

RigidDynamic* KitPhysics::CreateRigidDynamic(const Pose& pose)
{
    return new KitDynamic(*this, pose);
}

HeightField* KitPhysics::CreateHeightField(const HeightFieldDesc& desc)
{
    // One cell needs two samples each way, so anything smaller is refused.
    if (desc.rows < 2 || desc.columns < 2 || desc.samples == nullptr)
        return nullptr;
    // The samples are copied, so the caller may free its own afterwards. Widening rows to size_t
    // first keeps the product from wrapping at 32 bits.
    return new KitHeightField(desc.rows, desc.columns,
                              std::vector<int16_t>(desc.samples, desc.samples + size_t(desc.rows) * desc.columns));
}

bool InitExtensions(Physics&)
{
    return true;
}

void CloseExtensions() {}

bool InitVehicleSupport(Physics&)
{
    return true;
}

void CloseVehicleSupport() {}

BatchQuery* CreateBatchQuery(Scene&, const BatchQueryDesc&)
{
    return new KitBatchQuery();
}

TireFrictionTable* CreateTireFrictionTable(uint32_t tireTypes, uint32_t surfaceTypes)
{
    return new KitTireFrictionTable(tireTypes, surfaceTypes);
}

ControllerManager* CreateControllerManager(Scene& scene)
{
    return new KitControllerManager(scene);
}
} // namespace physicskit
