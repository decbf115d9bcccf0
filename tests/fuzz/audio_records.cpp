// Audio records as scene and asset files hand them over, and banks as the
// bundle builder writes them. The first byte picks what is read: an audio
// clip, an audio source, or (2) a bank whose entries are decoded. The second
// byte's low bits pick the reader (plain, byte-swapped, or the safe reader
// with the class's own tree), bit 6 an older stored version for the safe
// reader of a source, and bit 7 whether the rest replaces the record or is
// laid over (xor) the bytes the class writes of itself. A read clip answers
// its open mode and sample count; a read source is repaired and evaluates its
// rolloff and distance curves. Every input ends in a repaired object or a
// refusal.
#include "FuzzSupport.h"

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitResult.h"

#include <vector>

namespace
{
struct World
{
    World()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterAudioClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
    }
};

Object& Produce(int32_t classID)
{
    Object& object = *Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    object.Reset();
    return object;
}

void Write(Object& object, dynamic_array<uint8_t>& bytes)
{
    MemoryCacheWriter provider(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(provider);
    object.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
}

template <class Kind>
void StreamRead(Object& object, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader provider(bytes);
    Kind transfer(0, kMemBaseObject);
    transfer.GetCachedReader().InitRead(provider, 0, bytes.size());
    object.Transfer(transfer);
    transfer.GetCachedReader().End();
}

// With `olderVersion` the stored tree says the record is of a version the
// class converts (1 to 3, from the input's next byte).
void SafeRead(Object& object, const dynamic_array<uint8_t>& bytes, int olderVersion)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    if (olderVersion != 0)
        tree.GetNode(tree.Root().GetIndex()).m_Version = static_cast<int16_t>(olderVersion);
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}

void Read(Object& object, uint8_t how, fuzz::InputBytes& input)
{
    const int olderVersion = (how & 0x40) != 0 ? 1 + input.TakeByte() % 3 : 0;
    dynamic_array<uint8_t> bytes;
    if ((how & 0x80) != 0)
    {
        Write(object, bytes);
        for (size_t i = 0; i < bytes.size() && i < input.RestSize(); ++i)
            bytes[i] ^= input.Rest()[i];
    }
    else
    {
        bytes.assign(input.Rest(), input.Rest() + input.RestSize());
    }
    switch ((how & 3) % 3)
    {
    case 0:
        StreamRead<StreamReadTransfer>(object, bytes);
        break;
    case 1:
        StreamRead<SwappedStreamReadTransfer>(object, bytes);
        break;
    default:
        SafeRead(object, bytes, olderVersion);
        break;
    }
}

void ReadClip(uint8_t how, fuzz::InputBytes& input)
{
    AudioClip& clip = static_cast<AudioClip&>(Produce(ClassID::AudioClip));
    Read(clip, how, input);
    clip.CheckConsistency();
    clip.ComputeMode();
    clip.ComputeSoundFlags();
    clip.GetSampleCount();
    DeleteObjectUnderLock(&clip);
}

void ReadSource(uint8_t how, fuzz::InputBytes& input)
{
    AudioSource& source = static_cast<AudioSource&>(Produce(ClassID::AudioSource));
    Read(source, how, input);
    source.CheckConsistency();
    for (float distance : {0.0f, 0.5f, 3.0f, 1000.0f})
    {
        source.EvaluateRolloff(distance);
        SampleAudioDistanceCurve(source.GetSpatialBlendCurve(), distance, source.GetMaxDistance());
        SampleAudioDistanceCurve(source.GetSpreadCurve(), distance, source.GetMaxDistance());
        ReverbRoomLevelForMix(
            SampleAudioDistanceCurve(source.GetReverbZoneMixCurve(), distance, source.GetMaxDistance()));
    }
    DeleteObjectUnderLock(&source);
}

void DecodeBank(fuzz::InputBytes& input)
{
    std::vector<audiokit::BankEntry> entries;
    if (audiokit::ReadBankEntries(input.Rest(), input.RestSize(), entries) != audiokit::kOk)
        return;
    std::vector<float> samples;
    for (const audiokit::BankEntry& entry : entries)
        audiokit::DecodeBankSamples(entry, input.Rest(), samples);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    static World world;
    fuzz::InputBytes input(data, size);
    const uint8_t what = input.TakeByte();
    const uint8_t how = input.TakeByte();
    switch (what % 3)
    {
    case 0:
        ReadClip(how, input);
        break;
    case 1:
        ReadSource(how, input);
        break;
    default:
        DecodeBank(input);
        break;
    }
    return 0;
}
