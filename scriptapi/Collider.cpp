#include "scriptapi/Collider.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/PhysicMaterial.h"
#include "scriptapi/Rigidbody.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Collider, "OrvexEngine", "OrvexEngine")
void Collider::Bind(brisol::ClassBuilder<Collider>& c)
{
    c.Method<&Collider::get_enabled>("get_enabled");
    c.Method<&Collider::set_enabled>("set_enabled");
    c.Method<&Collider::get_attachedRigidbody>("get_attachedRigidbody");
    c.Method<&Collider::set_isTrigger>("set_isTrigger");
    c.Method<&Collider::get_material>("get_material");
    c.Method<&Collider::set_material>("set_material");
    c.Method<&Collider::get_bounds>("get_bounds");
}

bool Collider::get_enabled()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Collider::get_enabled()"};
    return icall(this) != 0;
}

void Collider::set_enabled(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Collider::set_enabled(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

Ref<Rigidbody> Collider::get_attachedRigidbody()
{
    static InternalCall<brisol::Ref<brisol::Object>(brisol::Object*)> icall{
        "OrvexEngine.Collider::get_attachedRigidbody()"};
    return brisol::Ref<Rigidbody>(dynamic_cast<Rigidbody*>(icall(this).Get()));
}

void Collider::set_isTrigger(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Collider::set_isTrigger(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

Ref<PhysicMaterial> Collider::get_material()
{
    static InternalCall<brisol::Ref<brisol::Object>(brisol::Object*)> icall{"OrvexEngine.Collider::get_material()"};
    return CastTo<PhysicMaterial>(icall(this));
}

void Collider::set_material(Ref<PhysicMaterial> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Collider::set_material(OrvexEngine.PhysicMaterial)"};
    icall(this, value.Get());
}

Bounds Collider::get_bounds()
{
    static InternalCall<void(brisol::Object*, Bounds*)> icall{
        "OrvexEngine.Collider::INTERNAL_get_bounds(OrvexEngine.Bounds&)"};
    Bounds bounds;
    icall(this, &bounds);
    return bounds;
}

BRISOL_REGISTER(BoxCollider, "OrvexEngine", "OrvexEngine")
void BoxCollider::Bind(brisol::ClassBuilder<BoxCollider>& c)
{
    c.Method<&BoxCollider::get_center>("get_center");
    c.Method<&BoxCollider::set_center>("set_center");
    c.Method<&BoxCollider::get_size>("get_size");
    c.Method<&BoxCollider::set_size>("set_size");
    c.Method<&BoxCollider::get_extents>("get_extents");
}

Vector3 BoxCollider::get_center()
{
    static InternalCall<void(brisol::Object*, Vector3*)> icall{
        "OrvexEngine.BoxCollider::INTERNAL_get_center(OrvexEngine.Vector3&)"};
    Vector3 value;
    icall(this, &value);
    return value;
}

void BoxCollider::set_center(Vector3 value)
{
    static InternalCall<void(brisol::Object*, const Vector3*)> icall{
        "OrvexEngine.BoxCollider::INTERNAL_set_center(OrvexEngine.Vector3&)"};
    icall(this, &value);
}

Vector3 BoxCollider::get_size()
{
    static InternalCall<void(brisol::Object*, Vector3*)> icall{
        "OrvexEngine.BoxCollider::INTERNAL_get_size(OrvexEngine.Vector3&)"};
    Vector3 value;
    icall(this, &value);
    return value;
}

void BoxCollider::set_size(Vector3 value)
{
    static InternalCall<void(brisol::Object*, const Vector3*)> icall{
        "OrvexEngine.BoxCollider::INTERNAL_set_size(OrvexEngine.Vector3&)"};
    icall(this, &value);
}

BRISOL_REGISTER(SphereCollider, "OrvexEngine", "OrvexEngine")
void SphereCollider::Bind(brisol::ClassBuilder<SphereCollider>& c)
{
    c.Method<&SphereCollider::get_center>("get_center");
    c.Method<&SphereCollider::set_center>("set_center");
    c.Method<&SphereCollider::set_radius>("set_radius");
}

Vector3 SphereCollider::get_center()
{
    static InternalCall<void(brisol::Object*, Vector3*)> icall{
        "OrvexEngine.SphereCollider::INTERNAL_get_center(OrvexEngine.Vector3&)"};
    Vector3 value;
    icall(this, &value);
    return value;
}

void SphereCollider::set_center(Vector3 value)
{
    static InternalCall<void(brisol::Object*, const Vector3*)> icall{
        "OrvexEngine.SphereCollider::INTERNAL_set_center(OrvexEngine.Vector3&)"};
    icall(this, &value);
}

void SphereCollider::set_radius(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.SphereCollider::set_radius(System.Single)"};
    icall(this, value);
}

} // namespace OrvexEngine
