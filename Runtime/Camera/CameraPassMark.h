#pragma once

// Marks a camera as culling or rendering for one pass, also when a callback
// throws out of it.
class CameraPassMark
{
public:
    explicit CameraPassMark(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~CameraPassMark() { m_Flag = false; }
    CameraPassMark(const CameraPassMark&) = delete;
    CameraPassMark& operator=(const CameraPassMark&) = delete;

private:
    bool& m_Flag;
};
