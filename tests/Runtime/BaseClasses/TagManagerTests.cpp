/*
 * Checks the tables that map tags, layers and sorting layers between numbers and names, both as
 * reset to built-in values and as read from a stored stream. Tests describe the stored content in
 * a small struct, whose Bytes method builds the stream by hand, so that reading and writing are
 * compared with an independent layout. Fresh gives a reset manager and Read one filled from such a
 * stream. A log capture is used where duplicates or bad indices should be reported.
 */
#include "ObjectTestSupport.h"

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The stream form of a stored manager, written field by field as the file
// holds it: int32 counts, strings as length and bytes padded to 4.
struct StoredTagManager
{
    // The three lists are written in this order, which must match the order of the fields in the
    // manager's type tree.
    std::vector<std::string> tags;
    std::vector<std::string> layers;
    std::vector<std::pair<std::string, uint32_t>> sortingLayers;

    dynamic_array<uint8_t> Bytes() const
    {
        dynamic_array<uint8_t> bytes;
        auto putInt = [&](uint32_t value)
        {
            // Writes the lowest byte first: 20000 (0x4E20) becomes 32, 78, 0, 0.
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        };
        auto putString = [&](const std::string& text)
        {
            putInt(static_cast<uint32_t>(text.size()));
            for (char c : text)
                bytes.push_back(static_cast<uint8_t>(c));
            // Pads by the size of the whole stream, which works because all earlier items also end
            // on a multiple of 4. "Enemy" takes 4 + 5 = 9 bytes and is padded to 12.
            while (bytes.size() % 4 != 0)
                bytes.push_back(0);
        };
        putInt(static_cast<uint32_t>(tags.size()));
        for (const std::string& tag : tags)
            putString(tag);
        putInt(static_cast<uint32_t>(layers.size()));
        for (const std::string& layer : layers)
            putString(layer);
        putInt(static_cast<uint32_t>(sortingLayers.size()));
        for (const auto& [name, uniqueID] : sortingLayers)
        {
            putString(name);
            putInt(uniqueID);
        }
        return bytes;
    }
};

class TagManagers : public ObjectTablesTest
{
protected:
    TagManager* Fresh()
    {
        TagManager* manager = Make<TagManager>();
        manager->Reset();
        return manager;
    }

    // Does not call Reset itself; the tests still find the built-in tags and layers after such a
    // read.
    TagManager* Read(const StoredTagManager& stored)
    {
        TagManager* manager = Make<TagManager>();
        ReadObjectFromVector(*manager, stored.Bytes());
        return manager;
    }

    // Builds a list of count names, empty where none is given. Each index must be below count,
    // since it is used without a check.
    static std::vector<std::string> Layers(std::initializer_list<std::pair<int, const char*>> named,
                                           size_t count)
    {
        std::vector<std::string> layers(count);
        for (const auto& [layer, name] : named)
            layers[layer] = name;
        return layers;
    }
};

TEST_F(TagManagers, ResetNamesTheBuiltInTagsAndLayers)
{
    TagManager* manager = Fresh();
    const std::pair<int32_t, const char*> tags[] = {
        {0, "Untagged"}, {1, "Respawn"},    {2, "Finish"}, {3, "EditorOnly"},
        {4, ""},         {5, "MainCamera"}, {6, "Player"}, {7, "GameController"}};
    for (const auto& [id, name] : tags)
    {
        EXPECT_EQ(manager->TagToString(id), name) << id;
        // Id 4 has no name, so there is nothing to look up in reverse; an empty text gives -1, as
        // checked below.
        if (*name != '\0')
        {
            EXPECT_EQ(manager->StringToTag(name), id) << name;
        }
    }
    EXPECT_EQ(manager->StringToTag("Enemy"), -1);
    EXPECT_EQ(manager->StringToTag(""), -1);

    const char* const layers[8] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
    for (uint32_t layer = 0; layer < 8; ++layer)
        EXPECT_EQ(manager->LayerToString(layer), layers[layer]) << layer;
    EXPECT_EQ(manager->StringToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(manager->StringToLayer("Nothing"), -1);
    ASSERT_EQ(manager->GetSortingLayers().size(), 1u);
    EXPECT_STREQ(manager->GetSortingLayers()[0].name.c_str(), "Default");
}

TEST_F(TagManagers, LayerIndexOutOfBoundsIsAnErrorAndAnEmptyName)
{
    TagManager* manager = Fresh();
    LogCapture log;
    // 31 is the last valid index: it has no name here, but asking for it logs nothing. 32 is the
    // first one outside.
    EXPECT_EQ(manager->LayerToString(31), "");
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(manager->LayerToString(32), "");
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Layer index out of bounds"));
}

TEST_F(TagManagers, DuplicateRegistrationsKeepTheFirstAndAreLogged)
{
    TagManager* manager = Fresh();
    LogCapture log;
    // The two directions are filled independently, and only the side already taken is refused. Tag
    // 9 gets the name "Player" while "Player" still means 6; "Hero" then leads to 6 while 6 keeps
    // the name "Player".
    manager->RegisterDefaultTag(9, "Player");
    manager->RegisterDefaultTag(6, "Hero");
    EXPECT_EQ(manager->StringToTag("Player"), 6);
    EXPECT_EQ(manager->TagToString(6), "Player");
    EXPECT_EQ(manager->TagToString(9), "Player");
    EXPECT_EQ(manager->StringToTag("Hero"), 6);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Default GameObject Tag: Player already registered",
                                                "Default GameObject Tag for name: Hero already registered"));
}

TEST_F(TagManagers, StoredUserTagsNumberFromTwentyThousandSkippingEmptyNames)
{
    // The empty entry uses up no number, so "Boss" gets 20001 and 20002 stays without a name.
    TagManager* manager = Read({{"Enemy", "", "Boss"}, Layers({}, 32), {{"Default", 0}}});
    EXPECT_EQ(manager->StringToTag("Enemy"), 20000);
    EXPECT_EQ(manager->StringToTag("Boss"), 20001);
    EXPECT_EQ(manager->TagToString(20002), "");
    EXPECT_EQ(manager->StringToTag("MainCamera"), 5);

    // Written back: only the two user names, and read again the same ids.
    dynamic_array<uint8_t> written;
    WriteObjectToVector(*manager, written);
    // The stream that was read held 32 empty layer names, yet the built-in names are written out:
    // the empty entries did not erase them.
    const std::vector<std::string> builtInLayers =
        Layers({{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}}, 32);
    const dynamic_array<uint8_t> expected =
        StoredTagManager{{"Enemy", "Boss"}, builtInLayers, {{"Default", 0}}}.Bytes();
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()),
              std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(TagManagers, StoredLayersNameOnlyUserLayersWithinThirtyTwo)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> layers;
        std::vector<std::pair<uint32_t, std::string>> expected;
    };
    // Indices 31 and 32 sit on either side of the limit, so "Last" must be kept and "Beyond"
    // dropped.
    std::vector<std::string> long40(40);
    long40[31] = "Last";
    long40[32] = "Beyond";
    const Case cases[] = {
        {"fewer than nine entries name nothing",
         Layers({{3, "Three"}, {7, "Seven"}}, 8),
         {{3, ""}, {7, ""}, {8, ""}}},
        {"built-in slots are never renamed",
         Layers({{0, "Zero"}, {4, "Puddle"}, {6, "Six"}, {8, "Ground"}, {12, "Sky"}}, 32),
         {{0, "Default"}, {4, "Water"}, {6, ""}, {8, "Ground"}, {12, "Sky"}}},
        {"only the first thirty-two are used", long40, {{31, "Last"}}},
    };
    for (const Case& c : cases)
    {
        // Each case reads into a manager of its own, so names from one case can't show up in the
        // next.
        TagManager* manager = Read({{}, c.layers, {{"Default", 0}}});
        for (const auto& [layer, name] : c.expected)
            EXPECT_EQ(manager->LayerToString(layer), name) << c.what << ", layer " << layer;
        // Asked in every case, though "Beyond" is stored only in the third and "Zero" only in the
        // second; neither may enter the lookup by name.
        EXPECT_EQ(manager->StringToLayer("Beyond"), -1) << c.what;
        EXPECT_EQ(manager->StringToLayer("Zero"), -1) << c.what;
    }
}

TEST_F(TagManagers, UserLayerNamedLikeABuiltInOneKeepsTheBuiltInLookup)
{
    LogCapture log;
    // Ten entries reach user layers 8 (empty) and 9 ("Water"). Index 9 keeps its name, but the
    // lookup by name stays with the built-in layer 4. The capture is set up first because the
    // duplicate is logged during this read.
    TagManager* manager = Read({{}, Layers({{9, "Water"}}, 10), {{"Default", 0}}});
    EXPECT_EQ(manager->StringToLayer("Water"), 4);
    EXPECT_EQ(manager->LayerToString(9), "Water");
    EXPECT_THAT(log.TakeMessages(), ElementsAre("Default GameObject BitMask: Water already registered"));
    // Empty user names enter the map too: the first one read wins.
    EXPECT_EQ(manager->StringToLayer(""), 8);
}

TEST_F(TagManagers, SortingLayerValuesAreRelativeToDefault)
{
    TagManager* withDefault = Read({{}, Layers({}, 32), {{"Back", 5}, {"Default", 0}, {"Front", 7}}});
    EXPECT_EQ(withDefault->GetDefaultSortingLayerPosition(), 1);
    // A value is the layer's position minus that of "Default", here 1: "Back" gives 0 - 1 = -1 and
    // "Front" 2 - 1 = 1. The unknown id 99 gives 0, the same as "Default" itself.
    const std::pair<uint32_t, int32_t> values[] = {{5, -1}, {0, 0}, {7, 1}, {99, 0}};
    for (const auto& [uniqueID, value] : values)
        EXPECT_EQ(withDefault->GetSortingLayerValueFromUniqueID(uniqueID), value) << uniqueID;

    // With no "Default" stored, one is put in front. That makes three layers and moves "Back" to
    // position 1 and "Front" to 2.
    TagManager* withoutDefault = Read({{}, Layers({}, 32), {{"Back", 5}, {"Front", 7}}});
    ASSERT_EQ(withoutDefault->GetSortingLayers().size(), 3u);
    EXPECT_STREQ(withoutDefault->GetSortingLayers()[0].name.c_str(), "Default");
    EXPECT_EQ(withoutDefault->GetDefaultSortingLayerPosition(), 0);
    EXPECT_EQ(withoutDefault->GetSortingLayerValueFromUniqueID(5), 1);
    EXPECT_EQ(withoutDefault->GetSortingLayerValueFromUniqueID(7), 2);
}

TEST_F(TagManagers, ReadingReplacesEarlierContent)
{
    TagManager* manager = Read({{"Enemy"}, Layers({{8, "Ground"}}, 32), {{"Default", 0}}});
    // Reads into the same manager a second time. The user tags are numbered from 20000 again, so
    // "Boss" takes the number "Enemy" had, and the old names must be gone from both directions.
    ReadObjectFromVector(*manager, StoredTagManager{{"Boss"}, Layers({}, 32), {{"Default", 0}}}.Bytes());
    EXPECT_EQ(manager->StringToTag("Enemy"), -1);
    EXPECT_EQ(manager->StringToTag("Boss"), 20000);
    EXPECT_EQ(manager->LayerToString(8), "");
    EXPECT_EQ(manager->StringToLayer("Ground"), -1);
}

TEST_F(TagManagers, TypeTreeNamesTheThreeStoredFields)
{
    TypeTree tree;
    GenerateTypeTree(*Fresh(), tree, kNoTransferInstructionFlags);
    TypeTreeIterator root = tree.Root();
    EXPECT_STREQ(root.GetType(), "TagManager");
    std::vector<std::pair<std::string, std::string>> fields;
    // Walks the direct children only, so the elements inside each vector are not listed.
    for (TypeTreeIterator field = root.FirstChild(); !field.IsNull(); field = field.Next())
        fields.emplace_back(field.GetName(), field.GetType());
    EXPECT_THAT(fields, ElementsAre(std::pair<std::string, std::string>{"tags", "vector"},
                                    std::pair<std::string, std::string>{"layers", "vector"},
                                    std::pair<std::string, std::string>{"m_SortingLayers", "vector"}));
}

TEST_F(TagManagers, IsReachedThroughItsManagerSlot)
{
    EXPECT_EQ(GetTagManager(), nullptr);
    TagManager* manager = Fresh();
    // The manager has to be put into its slot explicitly; the check at the start shows that an
    // empty slot gives null.
    SetManagerInTable(kTagManager, manager);
    EXPECT_EQ(GetTagManager(), manager);
}
} // namespace
