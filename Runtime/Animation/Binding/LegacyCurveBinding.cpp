/*
 * Binds the curves of a CurveIDSet to objects below an animated root and writes float samples to
 * them. BindLegacyCurves walks the keys; BindOne finds the transform and target object, then
 * ResolveCurveAttribute turns the attribute text into an address and a packed kind.
 * SetBoundCurveFloatValue later unpacks that kind without looking at names again, so the two must
 * agree on the bit layout. Light curves go through the generic binding registry instead. Type
 * trees supply the offsets of ordinary fields and are cached per class, except for scripts.
 */
#include "Runtime/Animation/Binding/LegacyCurveBinding.h"

#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
RuntimeStatic<TypeTreeCache> s_TypeTreeCache(kMemAnimation, 16, "Animation", "TypeTreeCache",
                                             kRuntimeStaticConstructOnFirstUse, 0);

constexpr uint32_t kMetaByteIsBool = 0x100;
// Set in a node's byte offset when it counts from the scripting object rather than the native one;
// the lower 31 bits are the distance.
constexpr uint32_t kScriptObjectOffsetBit = 0x80000000u;

// Bits of the channel mask that BindOne gathers over all curves: position and scale together give
// 9.
constexpr uint32_t kChannelPosition = 1;
constexpr uint32_t kChannelRotation = 2;
constexpr uint32_t kChannelScale = 8;

bool StartsWith(const char* text, std::string_view prefix)
{
    return std::string_view(text).starts_with(prefix);
}

bool AboveActivityThreshold(float value)
{
    return value > 0.001f || value < -0.001f;
}

// The behaviour on the game object that runs `script`.
MonoBehaviour* FindBehaviourRunning(GameObject& gameObject, const MonoScript* script)
{
    // A null script is compared as instance id 0, so it matches the first behaviour whose script
    // reference has that id.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        Component& component = gameObject.GetComponentAtIndex(index);
        if (component.IsDerivedFrom(ClassID::MonoBehaviour) &&
            static_cast<MonoBehaviour&>(component).GetScript().GetInstanceID() ==
                (script != nullptr ? script->GetInstanceID() : 0))
            return &static_cast<MonoBehaviour&>(component);
    }
    return nullptr;
}

// Material attributes: "[index].name", "name", "name.x", "name.offset.y".
bool ResolveMaterialAttribute(const char* attribute, void*& targetAddress, uint32_t& kind)
{
    // "[2]._Color.g" gives material index 2, property "_Color" and component 1. Without brackets
    // the index is 0, and without a suffix the whole property is a float.
    std::string_view text(attribute);
    uint32_t materialIndex = 0;
    if (text.starts_with('['))
    {
        // Parsing stops at the closing bracket; text without digits yields 0.
        materialIndex = static_cast<uint32_t>(std::strtoul(attribute + 1, nullptr, 10));
        const size_t dot = text.find('.');
        if (dot == std::string_view::npos)
            return false;
        text = text.substr(dot + 1);
    }
    uint32_t bindKind = kLegacyMaterialFloat;
    uint32_t component = 0;
    const size_t dot = text.find('.');
    const std::string name(text.substr(0, dot));
    if (dot != std::string_view::npos)
    {
        const std::string_view suffix = text.substr(dot + 1);
        const char first = suffix.empty() ? '\0' : suffix.front();
        const char last = suffix.empty() ? '\0' : suffix.back();
        bindKind = kLegacyMaterialVectorComponent;
        // 'r' counts only as the whole suffix, the other letters by their first character. Scale
        // and offset share one four-part vector, x and y of the scale at 0 and 1, of the offset at
        // 2 and 3: "offset.y" starts with 'o', does not end in 'x', and gives 3.
        if (first == 'x' || suffix == "r")
            component = 0;
        else if (first == 'y' || first == 'g')
            component = 1;
        else if (first == 'z' || first == 'b')
            component = 2;
        else if (first == 'w' || first == 'a')
            component = 3;
        else if (first == 's')
            bindKind = kLegacyMaterialScaleOffsetComponent, component = last == 'x' ? 0 : 1;
        else if (first == 'o')
            bindKind = kLegacyMaterialScaleOffsetComponent, component = last == 'x' ? 2 : 3;
        else
            return false;
    }
    const FastPropertyName property(name.c_str());
    // Packs the kind into the low 4 bits, the property index into the next 24 and the component
    // into the top 4. Index 5 with component 1 gives 0x10000050 plus the kind. An index beyond 24
    // bits would run into the component.
    kind = bindKind | (static_cast<uint32_t>(property.index) << 4) | (component << 28);
    // The address slot carries the material index as a number; SetBoundCurveFloatValue casts it
    // back and it must never be dereferenced.
    targetAddress = reinterpret_cast<void*>(static_cast<uintptr_t>(materialIndex));
    return true;
}

uint32_t FieldKindOf(const TypeTreeIterator& node)
{
    const char* type = node.GetType();
    if (std::strcmp(type, "float") == 0)
        return kLegacyFloat;
    if (std::strcmp(type, "bool") == 0)
        return kLegacyBool;
    // A UInt8 field passes as a bool only with the meta flag; a plain byte stays unbound.
    if (std::strcmp(type, "UInt8") == 0 && (node.GetNode().m_MetaFlag & kMetaByteIsBool) != 0)
        return kLegacyBool;
    if (std::strcmp(type, "PPtr<Material>") == 0)
        return kLegacyMaterialReference;
    if (std::strcmp(type, "PPtr<Sprite>") == 0)
        return kLegacySpriteReference;
    return kLegacyUnbound;
}

bool ResolveByTypeTree(const TypeTree& tree, Object& target, const char* attribute, void*& targetAddress,
                       uint32_t& kind)
{
    const TypeTreeIterator node = FindNodeByPath(tree.Root(), attribute);
    // An offset of -1 has the script bit set as well, so it must be turned away before that bit is
    // tested.
    if (node.IsNull() || node.GetByteOffset() == -1)
        return false;
    const uint32_t fieldKind = FieldKindOf(node);
    if (fieldKind == kLegacyUnbound)
        return false;
    const uint32_t offset = static_cast<uint32_t>(node.GetByteOffset());
    // Field address minus object address: offsetof is not for polymorphic classes.
    char* base = reinterpret_cast<char*>(&target);
    if ((offset & kScriptObjectOffsetBit) != 0)
    {
        // Script fields live in the managed object, so without one there is no address to give.
        base = static_cast<char*>(target.GetCachedScriptingObject());
        if (base == nullptr)
            return false;
    }
    targetAddress = base + (offset & ~kScriptObjectOffsetBit);
    kind = fieldKind;
    return true;
}

bool ResolveGeneric(TypeTreeCache& cache, int32_t classID, Object& target, const char* attribute,
                    void*& targetAddress, uint32_t& kind)
{
    // Scripts share one class id, so a tree cached under it would apply one script's offsets to
    // another.
    if (classID != ClassID::MonoBehaviour)
        return ResolveByTypeTree(cache.TreeFor(target), target, attribute, targetAddress, kind);
    // A script's tree depends on its script: made for this call only.
    TypeTree tree(kMemAnimation);
    GenerateTypeTree(target, tree, kNoTransferInstructionFlags);
    return ResolveByTypeTree(tree, target, attribute, targetAddress, kind);
}

// The object a key's curve writes on the transform's game object.
Object* FindTarget(const CurveID& key, GameObject& gameObject)
{
    switch (key.classID)
    {
    case ClassID::GameObject:
        return &gameObject;
    case ClassID::Material:
        // A material curve targets the renderer, because the material itself is picked by index at
        // each write.
        return gameObject.QueryComponentDerivedFrom(ClassID::Renderer);
    case ClassID::MonoBehaviour:
        return FindBehaviourRunning(gameObject, key.script);
    default:
        return gameObject.QueryComponentDerivedFrom(key.classID);
    }
}

// Appends the topmost marked transforms below `transform`, depth first.
void CollectAnimatedRoots(Transform& transform, const dynamic_array<Transform*>& marked,
                          dynamic_array<Transform*>& roots)
{
    // Stops at the first marked transform on each branch: with "A" and "A/B" both marked, just "A"
    // is added, as its subtree already covers "A/B".
    if (std::find(marked.begin(), marked.end(), &transform) != marked.end())
    {
        roots.push_back(&transform);
        return;
    }
    for (size_t child = 0; child < transform.GetChildrenCount(); ++child)
        CollectAnimatedRoots(transform.GetChild(child), marked, roots);
}

uint32_t TransformChannelOf(const char* attribute)
{
    // Euler and quaternion curves both end up in the rotation, so they share one bit.
    if (StartsWith(attribute, "m_LocalRotation") || StartsWith(attribute, "m_LocalEuler"))
        return kChannelRotation;
    if (StartsWith(attribute, "m_LocalPosition"))
        return kChannelPosition;
    if (StartsWith(attribute, "m_LocalScale"))
        return kChannelScale;
    return 0;
}

void BindOne(TypeTreeCache& cache, const CurveID& key, Transform& root, LegacyBoundCurve& record,
             dynamic_array<Transform*>& marked, uint32_t& channelMask)
{
    // Reset first, so each early return below leaves the slot unbound instead of half filled.
    record = LegacyBoundCurve{};
    Transform* transform = key.path[0] == '\0' ? &root : root.FindRelativeTransformWithPath(key.path, false);
    GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
    if (gameObject == nullptr)
        return;

    uint32_t kind = kLegacyUnbound;
    BoundCurve custom;
    Object* target = nullptr;
    if (key.classID == ClassID::Light)
    {
        GenericBindingRegistry& registry = GetGenericBindingRegistry();
        GenericBinding binding;
        registry.CreateGenericBinding(key.path, key.classID,
                                      key.script != nullptr ? key.script->GetInstanceID() : 0, key.attribute,
                                      false, binding);
        // The registry has done the whole binding; with the custom kind set, ResolveCurveAttribute
        // returns at once and the address stays null.
        if (registry.Bind(binding, *transform, custom) == -1)
            return;
        kind = kLegacyCustom;
        target = custom.targetObject;
    }
    else
    {
        target = FindTarget(key, *gameObject);
    }
    void* address = nullptr;
    if (target == nullptr || !ResolveCurveAttribute(cache, key.classID, target, key.attribute, address, kind))
        return;
    if (key.classID == ClassID::Transform)
    {
        // Position, rotation and scale curves can name the same transform, which is listed once.
        // This is reached only after the attribute resolved, so failed curves mark nothing and add
        // no channel.
        if (std::find(marked.begin(), marked.end(), transform) == marked.end())
            marked.push_back(transform);
        channelMask |= TransformChannelOf(key.attribute);
    }
    record.targetInstanceID = target->GetInstanceID();
    record.target = address;
    record.kind = kind;
    record.targetObject = target;
    record.custom = custom;
}
} // namespace

TypeTreeCache::TypeTreeCache() = default;
TypeTreeCache::~TypeTreeCache() = default;

const TypeTree& TypeTreeCache::TreeFor(Object& object)
{
    // The first object of a class builds the tree that serves later ones, which holds as long as
    // the layout depends on the class id alone.
    std::unique_ptr<TypeTree>& tree = m_Trees[object.GetClassID()];
    if (tree == nullptr)
    {
        tree = std::make_unique<TypeTree>(kMemAnimation);
        GenerateTypeTree(object, *tree, kNoTransferInstructionFlags);
    }
    return *tree;
}

TypeTreeCache& GetTypeTreeCache()
{
    return s_TypeTreeCache.EnsureConstructed();
}

bool ResolveCurveAttribute(TypeTreeCache& cache, int32_t classID, Object* target, const char* attribute,
                           void*& targetAddress, uint32_t& kind)
{
    // `kind` is read as well as written, so the caller must initialise it. The special cases below
    // come before the type tree; apart from materials, an attribute they do not match falls
    // through to it.
    if (kind == kLegacyCustom)
        return true;
    if (classID == ClassID::GameObject && std::strcmp(attribute, "m_IsActive") == 0)
    {
        kind = kLegacyGameObjectActive;
        targetAddress = target;
        return true;
    }
    if (classID == ClassID::Transform)
    {
        Transform& transform = *static_cast<Transform*>(target);
        struct Channel
        {
            const char* attribute;
            uint32_t kind;
            const void* field;
        };
        // Rotation and Euler curves get the same address; only the kind tells a later reader how
        // to take the sampled values.
        const Channel channels[] = {
            {"m_LocalPosition", kLegacyLocalPosition, &transform.GetLocalPosition()},
            {"m_LocalRotation", kLegacyLocalRotation, &transform.GetLocalRotation()},
            {"m_LocalScale", kLegacyLocalScale, &transform.GetLocalScale()},
            {"m_LocalEuler", kLegacyLocalEuler, &transform.GetLocalRotation()},
        };
        for (const Channel& channel : channels)
        {
            if (std::strcmp(attribute, channel.attribute) == 0)
            {
                kind = channel.kind;
                targetAddress = const_cast<void*>(channel.field);
                return true;
            }
        }
    }
    if (classID == ClassID::SkinnedMeshRenderer && StartsWith(attribute, "blendShape."))
    {
        const Mesh* mesh = static_cast<SkinnedMeshRenderer*>(target)->GetMesh();
        const char* shapeName = attribute + std::strlen("blendShape.");
        if (mesh != nullptr)
        {
            const BlendShapeData& shapes = mesh->GetBlendShapeData();
            // The first channel with the name wins: "blendShape.smile" looks for "smile". If none
            // has it, the search goes on in the type tree.
            for (size_t index = 0; index < shapes.channels.size(); ++index)
            {
                if (std::strcmp(GetBlendShapeChannelName(shapes, static_cast<int32_t>(index)), shapeName) ==
                    0)
                {
                    // The channel index sits above the 4 kind bits, so index 3 is stored as 0x30
                    // plus the kind and read back with a shift by 4.
                    kind = (static_cast<uint32_t>(index) << 4) | kLegacyBlendShape;
                    targetAddress = target;
                    return true;
                }
            }
        }
    }
    if (classID == ClassID::Material)
    {
        if (ResolveMaterialAttribute(attribute, targetAddress, kind))
            return true;
        // Material attributes never reach the type tree, since the target is a renderer and its
        // fields are not the material's.
        kind = kLegacyUnbound;
        targetAddress = nullptr;
        return false;
    }
    return ResolveGeneric(cache, classID, *target, attribute, targetAddress, kind);
}

void BindLegacyCurves(TypeTreeCache& cache, const CurveIDSet& keys, Transform& root,
                      dynamic_array<LegacyBoundCurve>& bound, dynamic_array<Transform*>& animatedRoots,
                      uint32_t& channelMask)
{
    channelMask = 0;
    bound.clear();
    // Sized before the walk because entries arrive in bucket order, and each is written at its own
    // index. Curves that fail to bind keep their slot as an unbound record, so indexes still match
    // the key set.
    bound.resize_with_value(keys.Count(), LegacyBoundCurve{});
    // The transforms a transform curve animates, for this bind only.
    dynamic_array<Transform*> marked(kMemAnimation);
    keys.ForEach([&](const CurveIDSet::Entry& entry)
                 { BindOne(cache, entry.key, root, bound[entry.index], marked, channelMask); });
    animatedRoots.clear();
    // Needs the complete marked list: run earlier, it could add a child whose parent is marked by
    // a later key.
    CollectAnimatedRoots(root, marked, animatedRoots);
}

bool SetBoundCurveFloatValue(const LegacyBoundCurve& bound, float value)
{
    // True means the value was handed on, not that it differed from the old one, unlike
    // SetBoundFloatValue, whose answer is dropped in the custom case.
    switch (bound.Kind())
    {
    case kLegacyFloat:
        *static_cast<float*>(bound.target) = value;
        return true;
    case kLegacyBool:
        *static_cast<uint8_t*>(bound.target) = AboveActivityThreshold(value) ? 1 : 0;
        return true;
    case kLegacyBlendShape:
        static_cast<SkinnedMeshRenderer*>(bound.targetObject)
            ->SetBlendShapeWeight(static_cast<int32_t>(bound.kind >> 4), value);
        return true;
    case kLegacyGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(AboveActivityThreshold(value));
        return true;
    case kLegacyCustom:
        SetBoundFloatValue(bound.custom, value);
        return true;
    case kLegacyMaterialFloat:
    case kLegacyMaterialVectorComponent:
    case kLegacyMaterialScaleOffsetComponent:
    {
        Renderer& renderer = *static_cast<Renderer*>(static_cast<Component*>(bound.targetObject));
        // The index is checked at each write rather than at bind time, because the renderer's
        // materials may have changed since.
        const int32_t index = static_cast<int32_t>(reinterpret_cast<uintptr_t>(bound.target));
        // An empty slot would be given a default material: nothing to animate.
        if (index >= renderer.GetMaterialCount() || FindLiveObject(renderer.GetMaterial(index)) == nullptr)
            return false;
        Material* material = renderer.GetMaterialInstance(index);
        if (material == nullptr)
            return false;
        FastPropertyName property;
        // Undoes the packing of ResolveMaterialAttribute: 0x10000050 shifted by 4 is 0x1000005,
        // the mask removes the component and leaves property 5, and the shift by 28 gives
        // component 1.
        property.index = static_cast<int32_t>((bound.kind >> 4) & 0xFFFFFFu);
        const int component = static_cast<int>(bound.kind >> 28);
        if (bound.Kind() == kLegacyMaterialFloat)
            material->SetFloat(property, value);
        else if (bound.Kind() == kLegacyMaterialVectorComponent)
            material->SetColorComponent(property, component, value);
        else
            material->SetTextureScaleOffsetComponent(property, component, value);
        return true;
    }
    // Transform channels and object references also land here, as a single float cannot fill them.
    default:
        return false;
    }
}
