#pragma once

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// Saves the device's world, view and projection matrices and the wireframe
// state, and puts them back when it goes.
class SavedDeviceDrawState
{
public:
    explicit SavedDeviceDrawState(GfxDevice& device)
        : m_Matrices(device), m_Device(device), m_Wireframe(device.GetWireframe())
    {
    }
    // The matrices come back after this, as the member goes.
    ~SavedDeviceDrawState() { m_Device.SetWireframe(m_Wireframe); }
    SavedDeviceDrawState(const SavedDeviceDrawState&) = delete;
    SavedDeviceDrawState& operator=(const SavedDeviceDrawState&) = delete;

private:
    DeviceMVPMatricesState m_Matrices;
    GfxDevice& m_Device;
    bool m_Wireframe;
};
