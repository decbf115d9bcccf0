#pragma once

#include "Runtime/GfxDevice/GLES/GLApi.h"

// Binds a texture on a unit for an update and gives the unit back its
// previous texture when it goes out of scope, so the device's record of
// what each unit holds stays true.
class TextureBindingScope
{
public:
    TextureBindingScope(GLApi& api, int unit, GLuint texture, int dimension)
        : m_Api(api), m_Unit(unit), m_Previous(api.GetBoundTexture(unit)),
          m_PreviousDimension(api.GetBoundTextureDimension(unit))
    {
        m_Api.BindTexture(unit, texture, dimension);
    }
    ~TextureBindingScope()
    {
        m_Api.BindTexture(m_Unit, m_Previous == GLApi::kNoName ? 0 : m_Previous, m_PreviousDimension);
    }
    TextureBindingScope(const TextureBindingScope&) = delete;
    TextureBindingScope& operator=(const TextureBindingScope&) = delete;

private:
    GLApi& m_Api;
    int m_Unit;
    GLuint m_Previous;
    int m_PreviousDimension;
};
