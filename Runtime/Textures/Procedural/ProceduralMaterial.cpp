/*
 * Ties a material to its Substance package, its inputs and the textures generated from them.
 * Loading binds the package and copies the textures' output records into m_Data, then queues the
 * material for generation if its loading behaviour asks for it. Setting an input only stores the
 * value and marks what changed; the work starts when RequestGeneration hands the material to the
 * Substance system. A clone begins by sharing its source's textures and gets its own at its first
 * request. The flags in m_Data carry this state between the methods.
 */
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Procedural/SubstanceLinkedData.h"
#include "Runtime/Textures/Procedural/SubstancePackageData.h"

#include <cmath>
#include <cstring>

ORVEX_IMPLEMENT_SERIALIZE(ProceduralMaterial)

namespace
{
bool IsSizeOrSeed(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

// v + 0.5 truncated toward zero, as integer inputs keep their values.
float RoundInteger(float value)
{
    return std::trunc(value + 0.5f);
}

void MarkEveryInput(ProceduralMaterialData& data, uint32_t flag)
{
    for (SubstanceInput& input : data.inputs)
        input.flags |= flag;
}

bool GameRuns()
{
    return IsWorldPlaying();
}
} // namespace

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode) {}

// Installs the one hook through which a texture reload reaches these materials; CleanupClass takes
// it out again.
void ProceduralMaterial::InitializeClass()
{
    Texture::SetReloadHook(&ReloadAllProceduralMaterials);
}

void ProceduralMaterial::CleanupClass()
{
    Texture::SetReloadHook(nullptr);
}

// Data without a stored loading behaviour gets one from the legacy flag, which is why that flag is
// cleared only afterwards. Every input is marked to be pushed, as nothing has been handed to the
// generator since the read.
void ProceduralMaterial::AfterRead(bool hadLoadingBehavior)
{
    if (!hadLoadingBehavior)
        m_Data.loadingBehavior =
            m_Data.Has(kProceduralLegacyLoad) ? kProceduralLoadGenerate : kProceduralLoadNothing;
    m_Data.flags &= ~(kProceduralLegacyLoad | kProceduralInputChangedCached);
    m_Data.flags |= kProceduralInputsChanged;
    for (SubstanceInput& input : m_Data.inputs)
        input.flags = (input.flags & ~kSubstanceInputHintNext) | kSubstanceInputPushNext;
}

void ProceduralMaterial::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Material::AwakeFromLoad(mode);
    m_Data.owner = GetInstanceID();
    BindPackage();
    // Searches the output records that BindPackage has just filled, so it has to come second.
    ResolveAlphaSources();
    ISubstanceSystem* system = GetSubstanceSystem();
    // Behaviour 3 shows its baked data and is never linked: queuing it would
    // only hand it back to be queued again, frame after frame.
    const int behaviour = m_Data.loadingBehavior;
    if (system != nullptr && !IsBroken() &&
        (behaviour == kProceduralLoadGenerate || behaviour == kProceduralLoadGenerateToo ||
         behaviour == kProceduralLoadCached))
        system->QueueSubstance(*this, false);
    if (system != nullptr && m_Data.Has(kProceduralAnimated))
        system->AddAnimatedMaterial(GetInstanceID());
}

void ProceduralMaterial::Cleanup()
{
    Material::Cleanup();
    ReleaseLinkedData();
    if (m_Data.Has(kProceduralAnimated))
        if (ISubstanceSystem* system = GetSubstanceSystem())
            system->RemoveAnimatedMaterial(GetInstanceID());
}

// Rebuilds the links between package, inputs and textures, and is run again whenever the textures
// are replaced. It stops at the first thing missing and marks the material broken, so the output
// records after that point may be incomplete.
void ProceduralMaterial::BindPackage()
{
    if (m_Textures.empty())
    {
        m_Data.flags |= kProceduralBroken;
        return;
    }
    SubstanceArchive* package = m_SubstancePackage.Dereference();
    if (package == nullptr)
    {
        m_SubstancePackage = PPtr<SubstanceArchive>();
        // A baked material can do without its package, since it shows stored pixels; any other
        // behaviour has nothing to generate from.
        if (m_Data.loadingBehavior != kProceduralLoadBaked)
        {
            m_Data.flags |= kProceduralBroken;
            return;
        }
    }
    m_Data.SetPackageData(package != nullptr ? package->GetPackageData() : nullptr);

    // Counts image inputs only. With inputs float, image, float, image the two images take slots 0
    // and 1.
    size_t image = 0;
    for (SubstanceInput& input : m_Data.inputs)
    {
        if (input.internalType != kSubstanceImage)
            continue;
        int32_t textureID = 0;
        if (input.value.texture.Dereference() != nullptr)
            textureID = input.value.texture.GetInstanceID();
        else
            input.value.texture = PPtr<Texture2D>();
        if (m_Data.inputImages.size() <= image)
            m_Data.inputImages.emplace_back();
        m_Data.inputImages[image++].textureInstanceID = textureID;
    }

    m_Data.outputs.resize(m_Textures.size());
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture = m_Textures[i].Dereference();
        if (texture == nullptr)
        {
            m_Textures[i] = PPtr<ProceduralTexture>();
            m_Data.outputs[i] = SubstanceTextureOutput();
            m_Data.flags |= kProceduralBroken;
            return;
        }
        m_Data.outputs[i] = texture->GetOutputRecord();
        m_Data.outputs[i].holdsData = texture->GetDataWidth() != 0;
        // The first material to bind a texture stays its owner, so a clone that shares textures
        // does not take them from its source.
        if (texture->GetOwner() == nullptr)
            texture->SetOwner(this);
    }
}

// Turns an alpha source given as an output type into the identifier of the first output of that
// type. Identifiers already set are kept, and one without a match stays 0.
void ProceduralMaterial::ResolveAlphaSources()
{
    for (SubstanceTextureOutput& output : m_Data.outputs)
    {
        if (output.alphaSource == 0 || output.graphAlphaSourceIdentifier != 0)
            continue;
        for (const SubstanceTextureOutput& source : m_Data.outputs)
            if (source.type == output.alphaSource)
            {
                output.graphAlphaSourceIdentifier = source.graphOutputIdentifier;
                break;
            }
    }
}

// Gives null when no input has the name. The pointer leads into the inputs vector and is valid
// only until that vector is resized or replaced.
SubstanceInput* ProceduralMaterial::FindInput(const char* name)
{
    for (SubstanceInput& input : m_Data.inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Brings the value into the input's permitted range, stores it if it differs and marks the input
// as changed. It does not start a generation; that takes RequestGeneration, except for the
// relinking at the end. A null input is ignored, so the result of FindInput can be passed straight
// in.
void ProceduralMaterial::SetInputValue(SubstanceInput* input, const float value[4], PPtr<Texture2D> texture)
{
    if (input == nullptr)
        return;
    float wanted[4] = {value[0], value[1], value[2], value[3]};
    const int components = SubstanceComponentCount(input->internalType);
    const bool integer = IsSubstanceIntegerType(input->internalType);
    if (input->type == kSubstancePropertyEnumeration && !input->enumValues.empty())
    {
        int32_t chosen = 0;
        bool listed = false;
        if (TruncateToInt32(wanted[0], chosen))
            for (const SubstanceEnumItem& item : input->enumValues)
                listed = listed || item.value == chosen;
        // A value that is not on the list falls back to the first entry: with 1, 2 and 4 listed, 3
        // becomes 1.
        if (!listed)
            wanted[0] = static_cast<float>(input->enumValues.front().value);
    }
    else
    {
        for (int c = 0; c < components; ++c)
        {
            if (integer)
                wanted[c] = RoundInteger(wanted[c]);
            if ((input->flags & kSubstanceInputClamped) == 0)
                continue;
            // Integer inputs also get whole limits, cut toward zero: a range of 0.9 to 7.8 allows
            // 0 to 7.
            const float low = integer ? std::trunc(input->minimum) : input->minimum;
            const float high = integer ? std::trunc(input->maximum) : input->maximum;
            if (wanted[c] < low)
                wanted[c] = low;
            else if (wanted[c] > high)
                wanted[c] = high;
        }
    }

    // Textures are not compared, so setting the same one again still counts as a change.
    bool changed = true;
    if (input->type == kSubstancePropertyTexture)
        input->value.texture = texture;
    else
        changed =
            std::memcmp(input->value.scalar, wanted, sizeof(float) * static_cast<size_t>(components)) != 0;
    if (changed)
    {
        std::memcpy(input->value.scalar, wanted, sizeof(float) * static_cast<size_t>(components));
        input->flags |= kSubstanceInputChanged;
        // The new flag keeps the material from loading from or storing to the cache, whose files
        // belong to the original values. All inputs are pushed again, not just this one.
        if (m_Data.UsesCache())
        {
            m_Data.flags |= kProceduralInputChangedCached | kProceduralInputsChanged;
            MarkEveryInput(m_Data, kSubstanceInputPushNext);
        }
    }
    // Size and seed were fixed when the material was linked, so setting either one, even to the
    // same value, drops the linked data and the flag.
    if (m_Data.Has(kProceduralFixedSizeAndSeed) && IsSizeOrSeed(*input))
    {
        m_Data.flags &= ~kProceduralFixedSizeAndSeed;
        ReleaseLinkedData();
        SubstanceArchive* package = m_SubstancePackage.Dereference();
        // ReleaseLinkedData has also cleared the package data, which the new link needs.
        m_Data.SetPackageData(package != nullptr ? package->GetPackageData() : nullptr);
        const int behaviour = m_Data.loadingBehavior;
        if (behaviour != kProceduralLoadNothing && behaviour != kProceduralLoadNothingCached)
            if (ISubstanceSystem* system = GetSubstanceSystem())
                system->QueueLink(*this);
    }
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate <= 0)
        return;
    const float last = m_LastAnimationTime;
    // The rate is in milliseconds: at 40, the next update comes once more than 0.04 seconds have
    // passed. A time earlier than the last one updates at once, so a clock that restarts does not
    // stall the animation.
    if (!(time < last || time > last + static_cast<float>(m_AnimationUpdateRate) / 1000.0f))
        return;
    m_LastAnimationTime = time;
    if (SubstanceInput* input = FindInput("$time"); input != nullptr && !IsBroken())
    {
        const float value[4] = {time, 0, 0, 0};
        SetInputValue(input, value);
    }
    RequestGeneration();
}

void ProceduralMaterial::RequestGeneration()
{
    // The textures still belong to the source material, so this one needs its own before anything
    // is generated. RebuildTextures queues the work itself.
    if (m_Data.Has(kProceduralSharedTextures))
    {
        RebuildTextures();
        return;
    }
    if (GameRuns() && m_Data.loadingBehavior == kProceduralLoadBaked)
        return;
    if (ISubstanceSystem* system = GetSubstanceSystem())
        system->QueueSubstance(*this, false);
}

void ProceduralMaterial::RebuildTextures()
{
    // Cleared first, so that later requests take the normal path in RequestGeneration.
    m_Data.flags &= ~kProceduralSharedTextures;
    if (GameRuns() && m_Data.loadingBehavior == kProceduralLoadBaked)
        return;
    // CreateFor makes a new texture from each old one, and only this material's reference moves to
    // it; the old texture stays with its other users.
    for (PPtr<ProceduralTexture>& reference : m_Textures)
        if (ProceduralTexture* old = reference.Dereference())
            reference = PPtr<ProceduralTexture>(ProceduralTexture::CreateFor(*old, *this)->GetInstanceID());
    MarkEveryInput(m_Data, kSubstanceInputPushNext);
    m_Data.flags |= kProceduralInputsChanged;
    // Until this call the output records still describe the old textures.
    BindPackage();
    // These behaviours do not generate on their own, so the explicit request has to be recorded.
    if (m_Data.loadingBehavior == kProceduralLoadNothing ||
        m_Data.loadingBehavior == kProceduralLoadNothingCached)
        m_Data.flags |= kProceduralGenerateAsked;
    if (ISubstanceSystem* system = GetSubstanceSystem())
        system->QueueLink(*this);
}

// Leaves the material unlinked with every input due to be pushed again. The system is told and the
// user count lowered only while the linked flag is set, so a second call does not give up the same
// use twice.
void ProceduralMaterial::ReleaseLinkedData()
{
    if (m_Data.Has(kProceduralLinked))
    {
        if (ISubstanceSystem* system = GetSubstanceSystem())
            system->ForgetMaterial(*this);
        if (m_Data.linkedData != nullptr)
            m_Data.linkedData->RemoveUser();
    }
    m_Data.flags &= ~kProceduralLinked;
    m_Data.SetLinkedData(nullptr);
    m_Data.SetPackageData(nullptr);
    MarkEveryInput(m_Data, kSubstanceInputPushNext);
    m_Data.flags |= kProceduralInputsChanged;
}

void ProceduralMaterial::CheckNotFrozen(const char* operation) const
{
    if (m_Data.Has(kProceduralFrozen))
        RaiseInvalidOperationException("ProceduralMaterial %s has been frozen with "
                                       "FreezeAndReleaseSourceData() and %s() cannot be used anymore.",
                                       GetName(), operation);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    CheckNotFrozen("Clone");
    auto* clone = static_cast<ProceduralMaterial*>(
        Object::Produce(ClassID::ProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    clone->Reset();
    // The clone is still empty here, so BindPackage finds no textures and marks it broken. The
    // flags copied below overwrite that mark, and a second BindPackage then runs with the textures
    // in place.
    clone->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    clone->m_SubstancePackage = m_SubstancePackage;
    clone->m_Data.prototypeName = m_Data.prototypeName;
    clone->m_Width = m_Width;
    clone->m_Height = m_Height;
    clone->m_GenerateMipmaps = m_GenerateMipmaps;
    clone->m_Textures = m_Textures;
    clone->m_AnimationUpdateRate = m_AnimationUpdateRate;
    clone->m_Data.inputs = m_Data.inputs;
    // The clone is marked as sharing textures, which makes its first request rebuild them. The
    // fixed size and seed flag is left out, so the clone can change both without relinking.
    clone->m_Data.flags = (m_Data.flags & ~(kProceduralSharedTextures | kProceduralFixedSizeAndSeed |
                                            kProceduralKeepLinkedData)) |
                          kProceduralSharedTextures | kProceduralKeepLinkedData;
    clone->m_Data.SetPackageData(m_Data.packageData);
    clone->m_Data.loadingBehavior = m_Data.loadingBehavior;
    clone->m_Data.hash = m_Data.hash;
    clone->BindPackage();
    return clone;
}

// Replaces a texture wherever this material shows it, comparing texture IDs and not objects, so
// any texture with the replaced ID is exchanged.
void ProceduralMaterial::ShowTextureInPlaceOf(TextureID replaced, ProceduralTexture& texture)
{
    BuildProperties();
    UnshareMaterialData();
    // The names are gathered first because SetTexture may change the very map that the loop would
    // be walking.
    std::vector<FastPropertyName> names;
    for (const auto& [name, entry] : GetSavedProperties().m_TexEnvs)
        names.push_back(name);
    for (FastPropertyName name : names)
    {
        Texture* shown = GetTexture(name);
        if (shown != nullptr && shown->GetTextureID() == replaced)
            SetTexture(name, &texture);
    }
}
