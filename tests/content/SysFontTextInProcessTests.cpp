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
    const LitPixels lit = FindLitPixels(frame, static_cast<int>(at.x) - halfWidth, static_cast<int>(at.y) - halfHeight,
                                        static_cast<int>(at.x) + halfWidth, static_cast<int>(at.y) + halfHeight);
    EXPECT_GT(lit.count, 20);
    EXPECT_EQ(lit.coloured, 0) << "white text";
    // Strokes, with the background between them.
    EXPECT_LT(lit.count * 10, lit.BoxArea() * 6) << lit.count << " of " << lit.BoxArea();

    OrvexEngine::Object::DestroyImmediate(owner);
    OrvexEngine::Object::DestroyImmediate(sign);
}
} // namespace
