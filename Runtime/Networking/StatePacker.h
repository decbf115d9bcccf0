#pragma once

// Packs script and component values into a kit bit stream, or unpacks them:
// the same calls write a message on the sender and read it on the receiver.
// In the delta form the packer also walks the state last sent or received and
// builds the new one, sending each value behind a one-bit change flag.
//
// The state record holds the values one after another in native byte order:
// bool and char 1 byte, short 2, int and float 4, vectors and quaternions their
// floats, view ids 12 (prefix, id, type), strings an int32 count and the bytes.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "platform/netkit/BitStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class StatePacker
{
public:
    // The plain form.
    StatePacker(netkit::BitStream& stream, bool reading);
    // The delta form: previousState is read as the values last exchanged (bytes
    // past previousSize read as 0), newState receives this message's values.
    StatePacker(netkit::BitStream& stream, const uint8_t* previousState, size_t previousSize,
                std::vector<uint8_t>* newState, bool reading);

    void SerializeBool(bool& value);
    void SerializeChar(char& value);
    void SerializeShort(int16_t& value);
    void SerializeInt(int32_t& value);
    // In the delta form a float counts as changed only when it moved by more
    // than maxDelta, so a slow drift keeps the last sent value in the state.
    void SerializeFloat(float& value, float maxDelta = 0.0f);
    void SerializeVector3(Vector3f& value, float maxDelta = 0.0f);
    void SerializeQuaternion(Quaternionf& value, float maxDelta = 0.0f);
    void SerializeViewID(NetworkViewID& value);
    void SerializeString(std::string& value);
    // A raw block whose length both sides know; never part of a state record.
    void SerializeBytes(void* data, size_t byteCount);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    bool HasChanged() const { return m_Changed; }
    // Cleared for good once a read ran out of bits.
    bool IsOk() const { return m_Ok; }

private:
    bool IsDelta() const { return m_NewState != nullptr; }

    template <class T>
    void SerializeScalar(T& value);
    template <class T>
    T ReadPrevious();
    template <class T>
    void AppendNew(const T& value);
    std::string ReadPreviousString();
    void AppendNewString(const std::string& value);
    void ReadPlainString(std::string& value);
    NetworkViewID ReadPreviousViewID();
    void AppendNewViewID(const NetworkViewID& value);
    void ReadPreviousBytes(void* out, size_t byteCount);
    void AppendNewBytes(const void* data, size_t byteCount);
    // Reads the delta form's change flag; false (ok cleared) with no bit left.
    bool ReadChangeFlag(bool& changed);

    netkit::BitStream& m_Stream;
    size_t m_ReadPosition = 0;
    const uint8_t* m_PreviousState = nullptr;
    size_t m_PreviousSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_Changed = false;
    bool m_Reading = false;
    bool m_Ok = true;
};
