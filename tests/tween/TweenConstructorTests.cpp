#include "tests/tween/TweenFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace TweenTests
{
namespace
{
using TweenConstructorTest = TweenFixture;

// Names of the registered instance fields whose bytes are not all zero.
std::vector<std::string> NonZeroFields(const brisol::Object& object)
{
    std::vector<std::string> nonZero;
    for (const brisol::Class* klass = object.GetClass(); klass != OrvexEngine::MonoBehaviour::StaticClass();
         klass = klass->GetParent())
    {
        for (const brisol::Field& field : klass->GetFields())
        {
            if ((field.flags & brisol::kFieldStatic) != 0)
                continue;
            const size_t size = field.holdsReference ? sizeof(void*) : field.type->GetValueSize();
            const auto* bytes = reinterpret_cast<const unsigned char*>(&object) + field.offset;
            for (size_t index = 0; index < size; ++index)
            {
                if (bytes[index] != 0)
                {
                    nonZero.push_back(field.name);
                    break;
                }
            }
        }
    }
    return nonZero;
}

// The constructor leaves every field at its zero value; the class's tween
// list comes from the class's static initialisation, empty.
TEST_F(TweenConstructorTest, ANewTweenLibraryHasEveryFieldAtZeroAndAnEmptyTweenList)
{
    const Ref<TweenLibrary> tween = brisol::New<TweenLibrary>();
    ASSERT_FALSE(tween->GetClass()->GetFields().empty());
    EXPECT_EQ(NonZeroFields(*tween), std::vector<std::string>{});
    ASSERT_TRUE(*TweenLibrary::tweens);
    EXPECT_EQ((*TweenLibrary::tweens)->get_Count(), 0);
}

} // namespace
} // namespace TweenTests
