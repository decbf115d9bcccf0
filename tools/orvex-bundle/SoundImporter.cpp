/*
 * Synthesises sound banks from spec files and points audio clips at them. The first clip of a spec
 * causes its bank to be built and queued as a data file; later clips of that spec find the bank in
 * a process-wide table and only pick their own entry. The clip's fields are then written through
 * the same FieldSetting path that FillObject takes, with the values turned into number text first.
 */
#include "Importers.h"
#include "ObjectFiller.h"

#include "Runtime/Audio/AudioClip.h"
#include "tools/orvex-audio/SoundBank.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace
{
// Keeps what later clips need once the bank bytes have been handed over: the spec that owns the
// bank and its list of sounds.
struct ImportedBank
{
    std::string specPath;
    std::vector<audiokit::BankEntry> entries;
};

// The banks imported so far, by the data file each is written to: clips of
// one spec share its bank.
std::map<std::string, ImportedBank>& Banks()
{
    // Lives until the process ends, so the table carries over from one import call to the next.
    static std::map<std::string, ImportedBank> banks;
    return banks;
}

ContentValue Number(const std::string& digits)
{
    ContentValue value;
    value.kind = ContentValue::Kind::kNumber;
    value.text = digits;
    return value;
}

// Nine significant digits are enough to bring a float back exactly; 0.5 becomes "0.5".
ContentValue Number(double number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", number);
    return Number(std::string(text));
}

FieldSetting Setting(std::vector<std::string> path, ContentValue value, const std::string& specPath)
{
    FieldSetting setting;
    setting.path = std::move(path);
    setting.value = std::move(value);
    setting.place = {specPath, 0};
    return setting;
}

uint32_t BitsPerSample(audiokit::BankSampleFormat format)
{
    return audiokit::BankBytesPerSample(format) * 8;
}

// The bank of the spec, synthesised and written the first time it is asked for.
const ImportedBank* ImportBank(const std::string& specPath, const std::string& resourceName, std::ostream& messages)
{
    // The key is the output name, which drops the folder: "a/Steps.sounds" and "b/Steps.sounds"
    // both want "Steps.resource". The second is refused, since one bank cannot serve two specs.
    auto found = Banks().find(resourceName);
    if (found != Banks().end())
    {
        if (found->second.specPath == specPath)
            return &found->second;
        messages << specPath << ":0: its bank " << resourceName << " is already written for "
                 << found->second.specPath << "\n";
        return nullptr;
    }
    std::vector<uint8_t> bank;
    ImportedBank imported{specPath, {}};
    std::string error;
    if (!BuildSoundBank(specPath, bank, imported.entries, error))
    {
        messages << error << "\n";
        return nullptr;
    }
    // Reached only after a successful build, so a failed spec leaves no entry and is tried again
    // for the next clip. The returned pointer stays good as more banks are added, because std::map
    // does not move its elements.
    AddImportedDataFile(resourceName, std::move(bank));
    return &Banks().emplace(resourceName, std::move(imported)).first->second;
}

// A ".sounds" synthesis spec becomes a bank written beside the data files;
// the clip plays the sub-sound its m_SubsoundIndex names, uncompressed.
bool ImportSounds(const std::string& path, Object& object, std::ostream& messages)
{
    if (!object.IsDerivedFrom(ClassID::AudioClip))
    {
        messages << path << ":0: a sound spec imports only into an AudioClip, not a " << object.GetClassName() << "\n";
        return false;
    }
    AudioClip& clip = static_cast<AudioClip&>(object);
    const std::string resourceName = std::filesystem::path(path).stem().string() + ".resource";
    const ImportedBank* bank = ImportBank(path, resourceName, messages);
    if (bank == nullptr)
        return false;
    // The index is read from the clip, so it must be set before this import. With three sounds, 0
    // to 2 are accepted; the negative test comes before the cast to size_t.
    const int32_t index = clip.GetSubsoundIndex();
    if (index < 0 || static_cast<size_t>(index) >= bank->entries.size())
    {
        messages << path << ":0: m_SubsoundIndex " << index << " names none of its " << bank->entries.size()
                 << " sounds\n";
        return false;
    }
    const audiokit::BankEntry& entry = bank->entries[static_cast<size_t>(index)];
    ContentValue source;
    source.kind = ContentValue::Kind::kString;
    source.text = resourceName;
    // The furthest end of any entry's data, whatever their order: entries at 0 with 100 bytes and
    // at 100 with 50 give 150.
    uint64_t bankSize = 0;
    for (const audiokit::BankEntry& e : bank->entries)
        bankSize = std::max(bankSize, e.dataOffset + e.dataSize);
    // The resource range starts at 0 and spans all the entries, not just this clip's data; the
    // subsound index does the choosing. The length is in seconds: 66150 frames at 44100 give 1.5.
    const std::vector<FieldSetting> fields = {
        Setting({"m_Channels"}, Number(std::to_string(entry.channels)), path),
        Setting({"m_Frequency"}, Number(std::to_string(entry.frequency)), path),
        Setting({"m_BitsPerSample"}, Number(std::to_string(BitsPerSample(entry.format))), path),
        Setting({"m_Length"}, Number(double(entry.frames) / double(entry.frequency)), path),
        Setting({"m_IsTrackerFormat"}, ContentValue{ContentValue::Kind::kBool, "false", 0, {}, {}}, path),
        Setting({"m_Resource", "m_Source"}, source, path),
        Setting({"m_Resource", "m_Offset"}, Number(std::string("0")), path),
        Setting({"m_Resource", "m_Size"}, Number(std::to_string(bankSize)), path),
        Setting({"m_CompressionFormat"}, Number(std::string("0")), path),
    };
    // FillObject reports into its own list, so its errors are copied to the stream the other
    // failures use before success is decided.
    BuildMessages filled;
    FillObject(clip, {path, 0}, fields, nullptr, filled);
    for (const std::string& error : filled.errors)
        messages << error << "\n";
    return !filled.Failed();
}
} // namespace

void RegisterSoundImporter()
{
    RegisterImporter(".sounds", &ImportSounds);
}
