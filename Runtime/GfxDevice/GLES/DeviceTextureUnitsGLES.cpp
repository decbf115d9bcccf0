/*
 * Binds textures and built-in sampler objects to texture units for draws, leaving out GL calls
 * whose result the per-unit records already show. SetDeviceTexture compares a request with the
 * unit's record, sends what differs and updates the record. Sampler objects are made on first use
 * and kept until destruction.
 */
#include "Runtime/GfxDevice/GLES/DeviceTextureUnitsGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
constexpr int kFilterPoint = 0;
constexpr int kFilterBilinear = 1;
constexpr int kWrapRepeat = 0;
constexpr int kWrapClamp = 1;
} // namespace

DeviceTextureUnitsGLES::DeviceTextureUnitsGLES(GLApi& api) : m_Api(api) {}

DeviceTextureUnitsGLES::~DeviceTextureUnitsGLES()
{
    for (GLuint& sampler : m_Samplers)
        if (sampler != 0 && m_Api.gl.DeleteSamplers != nullptr)
            m_Api.gl.DeleteSamplers(1, &sampler);
}

GLuint DeviceTextureUnitsGLES::BuiltinSampler(int samplerState)
{
    // kNoSamplerState and values outside the table give name 0; binding that unbinds the sampler
    // object, so the texture's own parameters apply.
    if (samplerState < 0 || samplerState >= kNoSamplerState)
        return 0;
    GLuint& sampler = m_Samplers[samplerState];
    if (sampler == 0)
    {
        const bool bilinear = samplerState == kBilinearClamp || samplerState == kBilinearRepeat;
        const bool repeat = samplerState == kPointRepeat || samplerState == kBilinearRepeat;
        sampler = m_Api.CreateSampler(bilinear ? kFilterBilinear : kFilterPoint,
                                      repeat ? kWrapRepeat : kWrapClamp, 0);
    }
    return sampler;
}

bool DeviceTextureUnitsGLES::SetDeviceTexture(int unit, GLuint texture, int dimension, int samplerState)
{
    if (unit < 0 || unit >= kUnitCount)
        return false;
    if (unit != m_ActiveUnit)
    {
        m_Api.SetActiveTextureUnit(unit);
        m_ActiveUnit = unit;
    }
    Unit& record = m_Units[unit];
    if (m_Api.GetCaps().gles.hasSamplerObjects && record.samplerState != samplerState)
    {
        m_Api.BindSampler(unit, BuiltinSampler(samplerState));
        record.samplerState = samplerState;
    }
    // Units above m_HighestUnit have had no bind since the last reset. If unit 3 is bound first,
    // units 0 to 2 pass this range check too, but their initial texture name of -1 still forces a
    // bind.
    const bool alreadyHeld =
        unit <= m_HighestUnit && record.texture == texture && record.dimension == dimension;
    if (!alreadyHeld)
        m_Api.BindTexture(unit, texture, dimension);
    record.texture = texture;
    record.dimension = dimension;
    if (unit > m_HighestUnit)
        m_HighestUnit = unit;
    return true;
}

void DeviceTextureUnitsGLES::ResetDeviceTextures()
{
    for (Unit& unit : m_Units)
        unit = Unit();
    m_HighestUnit = -1;
    m_ActiveUnit = -1;
}
