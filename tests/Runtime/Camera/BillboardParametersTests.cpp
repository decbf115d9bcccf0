/*
 * Checks how a view matrix and a camera position become the billboard inputs of shaders: a
 * tangent, a normal, a vector with position and angle, and a keyword for facing the camera
 * position. The fixture owns the parameter block and the keyword set that SetBillboardParameters
 * writes, and the tests read the results back by name. BillboardStateScope is checked for putting
 * the earlier state back when it ends, but only if it was used to change it.
 */
#include "Runtime/Camera/BillboardParameters.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <memory>

namespace
{
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class BillboardParametersTest : public ::testing::Test
{
protected:
    std::array<float, 4> Vector(const char* name) const
    {
        // The index goes straight into the vectors array, so the name has to be that of a built-in
        // vector parameter.
        const float* v = m_Params->vectors[FastPropertyName(name).BuiltinIndex()];
        return {v[0], v[1], v[2], v[3]};
    }
    bool FacesCameraPosition() const
    {
        return m_Keywords.IsEnabled(ShaderKeywords::GetIndex("BILLBOARD_FACE_CAMERA_POS"));
    }
    // A view from a camera turned `yaw` radians about the up axis.
    static Matrix4x4f TurnedView(float yaw)
    {
        Matrix4x4f view;
        view.SetIdentity();
        view.Get(0, 0) = std::cos(yaw);
        view.Get(0, 2) = -std::sin(yaw);
        view.Get(2, 0) = std::sin(yaw);
        view.Get(2, 2) = std::cos(yaw);
        return view;
    }

    std::unique_ptr<BuiltinShaderParams> m_Params = std::make_unique<BuiltinShaderParams>();
    ShaderKeywordSet m_Keywords;
};

// The expected values fit this reading: the normal is the view's elements (2, 0) to (2, 2), the
// tangent is normal x up, and the angle is atan2(normal.z, normal.x), raised by 2 pi when
// negative. For half a turn the normal is (0, 0, -1), so the angle is -pi/2 + 2 pi = 4.712389.
TEST_F(BillboardParametersTest, TheFrameFollowsTheViewAboutTheUpAxis)
{
    struct Case
    {
        const char* what;
        Matrix4x4f view;
        std::array<float, 4> tangent;
        std::array<float, 4> normal;
        float angle;
    } cases[] = {
        {"identity", TurnedView(0.0f), {-1, 0, 0, 0}, {0, 0, 1, 0}, 1.5707964f},
        {"half a turn (the angle wraps into [0, 2 pi))", TurnedView(3.14159265f), {1, 0, 0, 0}, {0, 0, -1, 0}, 4.712389f},
        {"a quarter turn the other way", TurnedView(-1.5707964f), {0, 0, -1, 0},
         {-1, 0, 0, 0}, 3.1415927f},
    };
    for (const Case& test : cases)
    {
        SetBillboardParameters(m_Keywords, *m_Params, false, test.view, Vector3f(1, 2, 3));
        EXPECT_THAT(Vector("orvex_BillboardTangent"), Pointwise(FloatNear(1e-5f), test.tangent)) << test.what;
        EXPECT_THAT(Vector("orvex_BillboardNormal"), Pointwise(FloatNear(1e-5f), test.normal)) << test.what;
        const std::array<float, 4> params = Vector("orvex_BillboardCameraParams");
        // The position is compared exactly, since it is passed through without arithmetic; the
        // fourth component carries the angle.
        EXPECT_THAT((std::array<float, 3>{params[0], params[1], params[2]}), ElementsAre(1, 2, 3)) << test.what;
        EXPECT_NEAR(params[3], test.angle, 1e-5f) << test.what;
    }
}

TEST_F(BillboardParametersTest, AViewStraightDownTakesItsXAxisAsTheTangentUnnormalised)
{
    Matrix4x4f down;
    down.SetIdentity();
    down.Get(0, 0) = 2.0f; // a scaled x axis shows it is taken as it is
    down.Get(2, 2) = 0.0f;
    // The view direction is now (0, -1, 0), parallel to the up axis. Its cross product with up is
    // zero and gives no tangent, which is why another axis has to serve.
    down.Get(2, 1) = -1.0f;
    down.Get(1, 1) = 0.0f;
    down.Get(1, 2) = 1.0f;
    SetBillboardParameters(m_Keywords, *m_Params, true, down, Vector3f(0, 10, 0));
    EXPECT_THAT(Vector("orvex_BillboardTangent"), ElementsAre(2, 0, 0, 0));
    // The normal has length 1 although the tangent has length 2, so the scale of the x axis does
    // not carry over to it.
    EXPECT_THAT(Vector("orvex_BillboardNormal"), Pointwise(FloatNear(1e-6f), std::array<float, 4>{0, 0, -1, 0}));
    EXPECT_TRUE(FacesCameraPosition());
}

TEST_F(BillboardParametersTest, AScopePutsBackWhatItChangedAndLeavesAloneWhatItDidNot)
{
    SetBillboardParameters(m_Keywords, *m_Params, true, TurnedView(0.0f), Vector3f(1, 2, 3));
    {
        BillboardStateScope unused(m_Keywords, *m_Params);
        // Written behind the scope's back: a scope that never set anything
        // must not overwrite it.
        SetBillboardParameters(m_Keywords, *m_Params, false, TurnedView(3.14159265f), Vector3f(4, 5, 6));
    }
    EXPECT_FALSE(FacesCameraPosition());
    EXPECT_EQ(Vector("orvex_BillboardCameraParams")[0], 4.0f);

    {
        BillboardStateScope shadowPass(m_Keywords, *m_Params);
        // The values from before this call, position (4, 5, 6) and the half turn, are what must
        // return when the scope ends.
        shadowPass.Set(true, TurnedView(1.0f), Vector3f(7, 8, 9));
        EXPECT_TRUE(FacesCameraPosition());
        EXPECT_EQ(Vector("orvex_BillboardCameraParams")[0], 7.0f);
    }
    EXPECT_FALSE(FacesCameraPosition());
    EXPECT_EQ(Vector("orvex_BillboardCameraParams")[0], 4.0f);
    // This is the tangent of the half turn, so the vectors come back together with the keyword and
    // the position.
    EXPECT_THAT(Vector("orvex_BillboardTangent"), Pointwise(FloatNear(1e-5f), std::array<float, 4>{1, 0, 0, 0}));
}

TEST_F(BillboardParametersTest, TheKeywordIsFoundInAKeywordTableBuiltAgain)
{
    SetBillboardParameters(m_Keywords, *m_Params, true, TurnedView(0.0f), Vector3f(1, 2, 3));
    ShaderKeywords::Destroy();
    ShaderKeywords::Create();
    // Another name now takes the first slot of the new table. An index remembered from the old
    // table could then switch on the wrong keyword, which the last two checks would show.
    ShaderKeywords::GetIndex("A_KEYWORD_REGISTERED_FIRST"); // takes the first free index
    // A fresh set is needed, because the bits in m_Keywords were set by the numbering of the
    // destroyed table.
    ShaderKeywordSet keywords;
    SetBillboardParameters(keywords, *m_Params, true, TurnedView(0.0f), Vector3f(1, 2, 3));
    EXPECT_TRUE(keywords.IsEnabled(ShaderKeywords::GetIndex("BILLBOARD_FACE_CAMERA_POS")));
    EXPECT_FALSE(keywords.IsEnabled(ShaderKeywords::GetIndex("A_KEYWORD_REGISTERED_FIRST")));
    ShaderKeywords::Destroy();
}
} // namespace
