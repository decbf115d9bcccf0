/*
 * Keeps a stack of nested clips and translates the mouse and the drawing into the innermost one.
 * BeginOnGUI saves the screen mouse position and pushes the root clip; Push, Pop and an accepted
 * SetMatrix then go through Apply, which recomputes the event's mouse values and the visible
 * rectangle, and EndOnGUI restores the event from the saved position. For a repaint event Apply
 * also loads the viewport, projection and clip-texture matrix. The rectangle given to
 * SetGUIClipRect is shared by the whole process, not held per display.
 */
#include "Runtime/IMGUI/GUIClipState.h"

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
// The built-in matrix the clip shaders read as _GUIClipTextureMatrix.
constexpr int kShaderMatGUIClipTexture = 13;

// Local coordinates equal screen GUI coordinates under the root.
const GUIClipEntry kRootClip = {
    Rectf{-10000.0f, -10000.0f, 40000.0f, 40000.0f},
    Rectf{-10000.0f, -10000.0f, 40000.0f, 40000.0f},
    Vector2f(10000.0f, 10000.0f),
    Vector2f(0.0f, 0.0f),
    Vector2f(0.0f, 0.0f),
};

Rectf g_GUIClipRect;

void LogGUIError(const char* message)
{
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}

bool IsEventIgnoredOrUsed(const InputEvent& event)
{
    return event.type == kGUIIgnore || event.type == kGUIUsed;
}

bool IsActiveColorSurfaceFlipped(const GfxDevice& device)
{
    const RenderSurfaceBase* color = device.GetActiveRenderColorSurface(0);
    return color != nullptr && (color->flags & kSurfaceFlipped) != 0;
}

// The size GUI drawing maps onto: the active render texture's, else the screen's.
Vector2f RenderTargetSize()
{
    if (const RenderTexture* target = RenderTexture::GetActive(0))
        return Vector2f(static_cast<float>(target->GetDataWidth()),
                        static_cast<float>(target->GetDataHeight()));
    if (const ScreenManager* screen = GetScreenManager())
        return Vector2f(static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()));
    return Vector2f(0.0f, 0.0f);
}
} // namespace

Vector2f GUIProjectPoint(const Matrix4x4f& m, const Vector2f& p)
{
    // An affine matrix gives w = 1 and the divisions change nothing; they matter once the bottom
    // row holds perspective terms.
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector2f(0.0f, 0.0f);
    return Vector2f((m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3)) / w,
                    (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3)) / w);
}

GUIClipState::GUIClipState() = default;

void GUIClipState::BeginOnGUI(InputEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    // The previous position is rebuilt from the delta: a mouse at (120, 80) with delta (5, -3) was
    // at (115, 83).
    m_AbsoluteLastMousePosition =
        Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    // Entries left over from an earlier frame are dropped here, so a frame starts with the root
    // alone.
    m_Stack.clear();
    m_Stack.push_back(kRootClip);
    Apply(event, m_Stack.back());
}

void GUIClipState::EndOnGUI(InputEvent& event)
{
    if (!IsEventIgnoredOrUsed(event))
    {
        // Pop keeps the root, so an empty stack here means that Clear ran or that no frame is
        // open.
        if (m_Stack.empty())
        {
            LogGUIError("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are "
                        "balanced)");
            return;
        }
        if (m_Stack.size() >= 2)
            LogGUIError("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are "
                        "balanced)");
    }
    // Takes off one entry; surplus ones from unbalanced pushes stay until BeginOnGUI clears the
    // stack.
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.mousePosition = m_AbsoluteMousePosition;
    event.delta = Vector2f(m_AbsoluteMousePosition.x - m_AbsoluteLastMousePosition.x,
                           m_AbsoluteMousePosition.y - m_AbsoluteLastMousePosition.y);
}

void GUIClipState::Push(InputEvent& event, const Rectf& screenRect, Vector2f scroll,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        LogGUIError("GUIClip pushing empty stack not allowed.");
        return;
    }
    const GUIClipEntry top = m_Stack.back();
    const Rectf& parent = top.physicalRect;
    // The pushed rectangle is relative to the parent's scrolled content. With x 10 and width 50 in
    // a parent at 100 scrolled by -30, x is 80 and right is 130; the left-edge step then moves x
    // to 100 and lowers scroll.x by 20, leaving a width of 30.
    float x = screenRect.x + parent.x + top.scrollOffset.x;
    float y = screenRect.y + parent.y + top.scrollOffset.y;
    float right = x + screenRect.width;
    float bottom = y + screenRect.height;
    // A clip hanging over its parent's left or top edge starts at the edge;
    // its scroll offset takes the overhang, so visible points keep their
    // local coordinates.
    if (x < parent.x)
    {
        scroll.x += x - parent.x;
        x = parent.x;
    }
    if (y < parent.y)
    {
        scroll.y += y - parent.y;
        y = parent.y;
    }
    // The outer max keeps sizes from going negative: a clip wholly past its parent's right or
    // bottom edge becomes empty.
    right = std::max(x, std::min(right, parent.x + parent.width));
    bottom = std::max(y, std::min(bottom, parent.y + parent.height));
    const float width = right - x;
    const float height = bottom - y;

    GUIClipEntry entry;
    entry.screenRect = screenRect;
    if (!resetOffset)
    {
        entry.physicalRect = Rectf{x, y, width, height};
        entry.scrollOffset = scroll;
        entry.renderOffset =
            Vector2f(top.renderOffset.x + renderOffset.x, top.renderOffset.y + renderOffset.y);
    }
    else
    {
        // The GUI matrix's scale is undone for this clip.
        const float kx = 1.0f / (m_Matrix.Get(0, 0) + 1e-6f);
        // The small term keeps a zero diagonal element, as a quarter turn gives, from dividing by
        // zero.
        const float ky = 1.0f / (m_Matrix.Get(1, 1) + 1e-6f);
        // Replaces the caller's scroll and any overhang added above with the matrix's translation
        // in unscaled units: scale 2 and translation 30 give about 15.
        scroll = Vector2f(kx * m_Matrix.Get(0, 3), ky * m_Matrix.Get(1, 3));
        // Resizes about the centre: with scale 2, kx is about 0.5, so x 100 and width 80 become x
        // 120 and width 40, both centred on 140.
        const float shiftedX = x + width * (1.0f - kx) / 2.0f;
        const float shiftedY = y + height * (1.0f - ky) / 2.0f;
        entry.physicalRect = Rectf{shiftedX, shiftedY, width * kx, height * ky};
        entry.scrollOffset = scroll;
        // Starts afresh and does not add to the parent's render offset. ApplyRenderingState
        // subtracts this from the physical corner, which leaves only minus the scroll and the
        // given offset.
        entry.renderOffset =
            Vector2f(shiftedX + scroll.x + renderOffset.x, shiftedY + scroll.y + renderOffset.y);
    }
    // Sums the scroll as adjusted above, with the overhang or the reset included.
    entry.globalScrollOffset =
        Vector2f(top.globalScrollOffset.x + scroll.x, top.globalScrollOffset.y + scroll.y);
    m_Stack.push_back(entry);
    Apply(event, m_Stack.back());
}

void GUIClipState::Pop(InputEvent& event)
{
    // The root entry must stay until EndOnGUI, so a single entry is refused as well as an empty
    // stack.
    if (m_Stack.size() < 2)
    {
        LogGUIError("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event, m_Stack.back());
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    // Inverts into a local first, so a refused matrix leaves both members untouched and still
    // matching each other.
    Matrix4x4f inverse;
    if (!InvertMatrix4x4General(matrix, inverse))
    {
        LogGUIError(
            "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
            "scale by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event, m_Stack.back());
}

Vector2f GUIClipState::Unclip(const Vector2f& screenPoint) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const GUIClipEntry& top = m_Stack.back();
    // The GUI matrix is undone first, then the clip's corner and scroll. Screen x 130 under scale
    // 2 gives 65, which in a clip at 40 scrolled by -10 is local 35.
    const Vector2f p = GUIProjectPoint(m_InverseMatrix, screenPoint);
    return Vector2f(p.x - top.physicalRect.x - top.scrollOffset.x,
                    p.y - top.physicalRect.y - top.scrollOffset.y);
}

void GUIClipState::ApplyMouseValues(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    event.mousePosition = Unclip(m_AbsoluteMousePosition);
    // Tested before the corner and scroll are subtracted, because physicalRect is in the space
    // that the inverse matrix leads to.
    m_MouseInClip = GUIRectContains(m_Stack.back().physicalRect,
                                    GUIProjectPoint(m_InverseMatrix, m_AbsoluteMousePosition));
    // A scroll-wheel event's delta is the scroll amount, not mouse motion.
    if (event.type != kGUIScrollWheel)
    {
        // Starts from the saved screen position and not from event.delta, so repeated calls do not
        // compound. A move of 10 under scale 2 gives a delta of 5.
        const Vector2f last = Unclip(m_AbsoluteLastMousePosition);
        event.delta = Vector2f(event.mousePosition.x - last.x, event.mousePosition.y - last.y);
    }
}

void GUIClipState::Apply(InputEvent& event, const GUIClipEntry& entry)
{
    // Reads the top of the stack and not `entry`, so the two must be the same clip.
    ApplyMouseValues(event);
    // In local coordinates: a clip scrolled by -20 shows content from 20 onwards.
    m_VisibleRect = Rectf{-entry.scrollOffset.x, -entry.scrollOffset.y, entry.physicalRect.width,
                          entry.physicalRect.height};
    if (event.type == kGUIRepaint)
        ApplyRenderingState(entry);
}

void GUIClipState::ApplyRenderingState(const GUIClipEntry& entry)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const float x = entry.physicalRect.x - entry.renderOffset.x;
    const float y = entry.physicalRect.y - entry.renderOffset.y;
    const float w = std::max(0.0f, entry.physicalRect.width);
    const float h = std::max(0.0f, entry.physicalRect.height);
    const Vector2f target = RenderTargetSize();
    // An empty target leaves nothing to map onto (and would divide by zero).
    const float kx = target.x > 0.0f ? w / target.x : 0.0f;
    const float ky = target.y > 0.0f ? h / target.y : 0.0f;

    const Vector2f p = GUIProjectPoint(m_Matrix, Vector2f(x, y));
    Matrix4x4f clipMatrix;
    clipMatrix.SetIdentity();
    clipMatrix.Get(0, 0) = kx;
    clipMatrix.Get(1, 1) = ky;
    clipMatrix.Get(0, 3) = kx * p.x;
    clipMatrix.Get(1, 3) = ky * p.y;

    const int viewport[4] = {0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
    device.SetViewport(viewport);

    const Vector2f q = GUIProjectPoint(m_Matrix, Vector2f(-entry.scrollOffset.x, -entry.scrollOffset.y));
    const Matrix4x4f placed = clipMatrix * m_Matrix;
    const float pixelsPerPoint = GetCurrentGUIState().pixelsPerPoint;
    const float left = kx * q.x;
    // With pixelsPerPoint at 1, the value GUIManager sets for each event, the extent is the clip's
    // own width.
    const float right = left + entry.physicalRect.width / pixelsPerPoint;
    const float top = ky * q.y;
    const float bottom = top + entry.physicalRect.height / pixelsPerPoint;
    Matrix4x4f ortho;
    // The larger y goes in as the bottom edge, since GUI y grows downward.
    ortho.SetOrtho(left, right, bottom, top, -1.0f, 100.0f);
    Matrix4x4f projection = ortho * placed;
    // Works on the finished product, so it has to come after the multiplication and before the
    // upload.
    ApplyHalfTexelOffset(1, projection, IsActiveColorSurfaceFlipped(device));
    device.SetProjectionMatrix(projection.GetPtr());
    const Matrix4x4f identity;
    device.SetViewMatrix(identity.GetPtr());
    // Relies on Apply having stored m_VisibleRect for this entry already.
    SetGUIClipRect(m_VisibleRect);
}

Matrix4x4f CalculateGUIClipMatrix(const Rectf& rect)
{
    Matrix4x4f matrix;
    matrix.SetZero();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f))
    {
        // Nothing is visible: every point lands on the texture's transparent
        // border (an infinite scale would put 0 x infinity, NaN, into the
        // translation).
        matrix.Get(2, 3) = 1.0f;
        matrix.Get(3, 3) = 1.0f;
        return matrix;
    }
    // The rectangle spans 0.0625 to 0.9375 of the texture. For x 100 and width 200, sx is 0.004375
    // and the translation -0.375, so 100 maps to 0.0625 and 300 to 0.9375.
    const float sx = 0.875f / rect.width;
    const float sy = 0.875f / rect.height;
    matrix.Get(0, 0) = sx;
    matrix.Get(1, 1) = sy;
    matrix.Get(0, 3) = 0.0625f - sx * rect.x;
    matrix.Get(1, 3) = 0.0625f - sy * rect.y;
    matrix.Get(2, 2) = 0.0f;
    matrix.Get(2, 3) = 1.0f;
    matrix.Get(3, 3) = 1.0f;
    return matrix;
}

void SetGUIClipRect(const Rectf& rect)
{
    // Stored before the device test, so GUIClipRectIsEmpty answers for this rectangle even without
    // a device.
    g_GUIClipRect = rect;
    if (!IsGfxDevice())
        return;
    const Matrix4x4f matrix = CalculateGUIClipMatrix(rect);
    std::copy(matrix.m_Data, matrix.m_Data + 16,
              GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture]);
}

const Rectf& GetGUIClipRect()
{
    return g_GUIClipRect;
}

bool GUIClipRectIsEmpty()
{
    // The same test as in CalculateGUIClipMatrix, so the two agree on what is empty; written with
    // negations, it counts NaN sizes as empty too.
    return !(g_GUIClipRect.width > 0.0f) || !(g_GUIClipRect.height > 0.0f);
}
