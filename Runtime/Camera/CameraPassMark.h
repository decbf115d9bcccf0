#pragma once

// Marks a camera as culling or rendering for one pass, also when a callback
// throws out of it. Scripts that the pass calls may destroy the camera
// (DestroyImmediate): the camera then tells every pass still on its stack,
// and such a pass touches the camera no more.
class CameraPassMark
{
public:
    // `flag` (none: only the watch) is set for the pass; `innermost` is the
    // camera's record of its innermost pass.
    // The camera keeps the address of this mark, which lives on the pass's
    // stack: the destructor hands the record back, or the camera is already
    // gone. GCC cannot follow that through the early return for a destroyed
    // camera and warns of a dangling pointer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    CameraPassMark(bool* flag, CameraPassMark*& innermost)
        : m_Flag(flag), m_Innermost(innermost), m_Outer(innermost)
    {
        if (m_Flag != nullptr)
            *m_Flag = true;
        innermost = this;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    ~CameraPassMark()
    {
        if (m_CameraDestroyed)
            return;
        ClearFlag();
        m_Innermost = m_Outer;
    }
    CameraPassMark(const CameraPassMark&) = delete;
    CameraPassMark& operator=(const CameraPassMark&) = delete;

    // Ends the marked part early; the watch stays until the pass ends.
    void ClearFlag()
    {
        if (m_Flag != nullptr)
            *m_Flag = false;
        m_Flag = nullptr;
    }
    bool CameraDestroyed() const { return m_CameraDestroyed; }
    // The camera's destructor tells its passes, innermost first.
    static void TellCameraDestroyed(CameraPassMark* innermost)
    {
        for (CameraPassMark* pass = innermost; pass != nullptr; pass = pass->m_Outer)
            pass->m_CameraDestroyed = true;
    }

private:
    bool* m_Flag;
    CameraPassMark*& m_Innermost;
    CameraPassMark* m_Outer;
    bool m_CameraDestroyed = false;
};
