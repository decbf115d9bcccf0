#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>

// Saves the device's world, view and projection matrices and the wireframe
// state, and puts them back when it goes.
class SavedDeviceDrawState
{
public:
    explicit SavedDeviceDrawState(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe())
    {
        memcpy(m_World, device.GetWorldMatrix(), sizeof(m_World));
        memcpy(m_View, device.GetViewMatrix(), sizeof(m_View));
        memcpy(m_Projection, device.GetProjectionMatrix(), sizeof(m_Projection));
    }
    ~SavedDeviceDrawState()
    {
        // Setting the view resets the world matrix on some devices: view first.
        m_Device.SetViewMatrix(m_View);
        m_Device.SetWorldMatrix(m_World);
        m_Device.SetProjectionMatrix(m_Projection);
        m_Device.SetWireframe(m_Wireframe);
    }
    SavedDeviceDrawState(const SavedDeviceDrawState&) = delete;
    SavedDeviceDrawState& operator=(const SavedDeviceDrawState&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
};
