#pragma once

// The stack of nested GUI clips (groups, scroll views, windows) of one
// display, the GUI matrix, and the conversion of the event's mouse position
// into the innermost clip's coordinates. On repaint it also loads the
// projection and the clip-texture matrix that confine GUI drawing to the
// innermost clip's visible rectangle.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"

#include <cstdint>
#include <vector>

struct InputEvent;

struct GUIClipEntry
{
    // In screen GUI coordinates, after intersection with the parent.
    Rectf physicalRect;
    // As pushed, in the parent's coordinates.
    Rectf screenRect;
    Vector2f scrollOffset = Vector2f(0.0f, 0.0f);
    // Sum of the scroll offsets from the root.
    Vector2f globalScrollOffset = Vector2f(0.0f, 0.0f);
    Vector2f renderOffset = Vector2f(0.0f, 0.0f);
};

class GUIClipState
{
public:
    GUIClipState();

    // Opens the clip frame of one OnGUI call (or of window drawing): the
    // identity matrix and the root clip, under which local coordinates are
    // screen GUI coordinates.
    void BeginOnGUI(InputEvent& event);
    // Closes it: reports unbalanced pushes and pops (not for ignored or used
    // events) and gives the event back its screen mouse position and delta.
    void EndOnGUI(InputEvent& event);

    void Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEvent& event);
    // Refuses (and logs) a matrix without an inverse.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    // Makes the entry (the new top) current: the event's mouse values and,
    // for a repaint, the rendering state.
    void Apply(InputEvent& event, const GUIClipEntry& entry);
    // A screen point in the topmost clip's coordinates; (0, 0) without one.
    Vector2f Unclip(const Vector2f& screenPoint) const;

    // Drops every entry (an exception ended the OnGUI call).
    void Clear() { m_Stack.clear(); }

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    const Matrix4x4f& GetInverseMatrix() const { return m_InverseMatrix; }
    const std::vector<GUIClipEntry>& GetStack() const { return m_Stack; }
    size_t GetCount() const { return m_Stack.size(); }
    // Null when the stack is empty.
    const GUIClipEntry* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }
    Vector2f GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    Vector2f GetAbsoluteLastMousePosition() const { return m_AbsoluteLastMousePosition; }
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool IsMouseInClip() const { return m_MouseInClip != 0; }

private:
    void ApplyMouseValues(InputEvent& event);
    void ApplyRenderingState(const GUIClipEntry& entry);

    std::vector<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition = Vector2f(0.0f, 0.0f);
    Vector2f m_AbsoluteLastMousePosition = Vector2f(0.0f, 0.0f);
    Rectf m_VisibleRect;
    int32_t m_MouseInClip = 0;
};

// The projective transform of a point by a matrix, the z term 0: (0, 0) when
// the divisor is about 0.
Vector2f GUIProjectPoint(const Matrix4x4f& matrix, const Vector2f& point);

// Containment as the GUI tests it: x <= px < x + width and y <= py < y +
// height, false for NaN.
inline bool GUIRectContains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

// Loads the clip-texture matrix that maps the rectangle onto the opaque
// interior of the clip texture (and everything outside onto its transparent
// border) and remembers the rectangle. An empty rectangle leaves nothing
// visible: every point maps onto the border and GUIClipRectIsEmpty answers
// true, so draws skip themselves.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();
bool GUIClipRectIsEmpty();
// The matrix SetGUIClipRect loads for a rectangle (column-major).
Matrix4x4f CalculateGUIClipMatrix(const Rectf& rect);
