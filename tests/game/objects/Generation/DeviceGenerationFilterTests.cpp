/*
 * Checks that an object with a generation filter survives when its list names the running device's
 * generation and is destroyed otherwise. main() fixes the device model before the tests run, and
 * kThisDevice is the generation expected for it. Filtered() builds an object with a given list and
 * steps it, and the tests look at whether it is still alive.
 */
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "game/objects/DeviceGenerationFilter.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using ::testing::IsEmpty;

constexpr int32_t kThisDevice = 21;

class DeviceGenerationFilterTest : public GameFrameTest
{
protected:
    // A filtered object after its first frame; the generations are null
    // when the scene set none.
    Ref<OrvexEngine::GameObject> Filtered(const std::vector<int32_t>* generations)
    {
        Ref<OrvexEngine::GameObject> holder = Make("Detail");
        // Kept inactive until Generations is filled, so the filter does not start with an unset
        // list.
        holder->SetActive(false);
        Ref<Game::DeviceGenerationFilter> filter = holder->AddComponent<Game::DeviceGenerationFilter>();
        // A null pointer leaves the field unset, while an empty vector gives an array of length
        // zero; both cases are tested.
        if (generations != nullptr)
        {
            filter->Generations = brisol::NewArray(brisol::ClassOf<int32_t>(), generations->size());
            for (size_t i = 0; i < generations->size(); ++i)
                filter->Generations->At<int32_t>(i) = (*generations)[i];
        }
        holder->SetActive(true);
        Frame(0.02);
        Frame(0.02);
        // The object may be destroyed by now, so callers test it with op_Implicit.
        return holder;
    }
};

TEST_F(DeviceGenerationFilterTest, TheObjectStaysOnlyOnAListedGeneration)
{
    // Stops here on any other generation, since the table below holds for 21 alone.
    ASSERT_EQ(GetDeviceGeneration(), kThisDevice);
    struct Case
    {
        std::vector<int32_t> generations;
        bool kept;
    };
    const Case cases[] = {
        {{20, 21}, true}, {{21}, true}, {{20, 22}, false}, {{}, false}, {{-21, 0, 10001}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.generations));
        EXPECT_EQ(OrvexEngine::Object::op_Implicit(Filtered(&c.generations)), c.kept);
    }
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(Filtered(nullptr)));
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

// A long list is walked whole: the match may be its last entry.
TEST_F(DeviceGenerationFilterTest, AMatchAtTheEndOfALongListKeepsTheObject)
{
    std::vector<int32_t> generations(100000, 3);
    generations.back() = kThisDevice;
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(Filtered(&generations)));
}
} // namespace

int main(int argc, char** argv)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Changes the model alone and keeps the profile's other fields.
    profile.model = "iPhone7,2";
    foundation::SetDeviceProfile(profile);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
