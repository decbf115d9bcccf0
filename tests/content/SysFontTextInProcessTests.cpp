// A system-font text component in the demo scene rendered in this process
// (tests/support/DemoPlayer.h): the engine's Update tick renders its text,
// sizes its quad to the text in pixels and draws the letters through the
// system-font shader where its object stands. Part of DemoInProcess's one
// player; the text is destroyed before the test ends.
#include "tests/content/DemoInProcess.h"

#include "Runtime/GameCode/BehaviourManager.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/SysFont/SysFontText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using OrvexEngine::Vector3;

TEST_F(DemoInProcess, ASystemFontTextTheEngineUpdatesShowsItsLettersWhereItsObjectStands)
{
    // Above the middle, clear of the cubes and the title; its parent's scale
    // makes fifty text pixels one unit.
    const Vec3 centre{0, 4.9, 0};
    const DemoScene scene = ReadScene();
    const FramePoint at = ProjectToFrame(scene.camera, centre, DemoPlayer::kFrameWidth, DemoPlayer::kFrameHeight);
    ASSERT_TRUE(at.inFront);

    brisol::Ref<OrvexEngine::GameObject> sign = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Sign"));
    sign->get_transform()->set_position(Vector3(0.0f, 4.9f, 0.0f));
    sign->get_transform()->set_localScale(Vector3(0.02f, 0.02f, 1.0f));
    brisol::Ref<OrvexEngine::GameObject> owner =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Sign Text"));
    owner->get_transform()->set_parent(sign->get_transform());
    owner->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    brisol::Ref<SysFont::SysFontText> text = owner->AddComponent<SysFont::SysFontText>();
    ASSERT_TRUE(text);
    text->set_Text(brisol::NewStringFromUTF8("Bilm"));

    GetBehaviourManager().Tick();
    const int width = text->get_TextWidthPixels();
    const int height = text->get_TextHeightPixels();
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 5);
    const Vector3 scale = owner->get_transform()->get_localScale();
    EXPECT_EQ(scale.x, static_cast<float>(width));
    EXPECT_EQ(scale.y, static_cast<float>(height));

    Player().RenderCameras();
    const Picture frame = ReadTarget();
    // The centred quad's extent on the frame, with a margin of two pixels.
    const FramePoint corner = ProjectToFrame(scene.camera, centre + Vec3{width * 0.01, height * 0.01, 0},
                                             DemoPlayer::kFrameWidth, DemoPlayer::kFrameHeight);
    const int halfWidth = static_cast<int>(corner.x - at.x) + 2;
    const int halfHeight = static_cast<int>(at.y - corner.y) + 2;
    int lit = 0;
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = static_cast<int>(at.y) - halfHeight; y <= static_cast<int>(at.y) + halfHeight; ++y)
        for (int x = static_cast<int>(at.x) - halfWidth; x <= static_cast<int>(at.x) + halfWidth; ++x)
        {
            const Rgba8 pixel = frame.At(x, y);
            if (pixel[0] + pixel[1] + pixel[2] <= 96)
                continue;
            ++lit;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(lit, 20);
    // Strokes, with the background between them.
    const int box = lit > 0 ? (right - left + 1) * (bottom - top + 1) : 1;
    EXPECT_LT(lit * 10, box * 6) << lit << " of " << box;

    OrvexEngine::Object::DestroyImmediate(owner);
    OrvexEngine::Object::DestroyImmediate(sign);
}
} // namespace
