#pragma once

// OrvexEngine.MeshRenderer: the renderer that draws its game object's mesh
// filter; everything it offers scripts is Renderer's.

#include "scriptapi/Renderer.h"

namespace OrvexEngine
{

class MeshRenderer : public Renderer
{
    BRISOL_CLASS(MeshRenderer, Renderer)
};

} // namespace OrvexEngine
