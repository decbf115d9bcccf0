/*
 * Pairs the native functions behind the MeshFilter and Mesh script classes with the names they are
 * registered under. The list is a macro that takes another macro, so the same table can be
 * expanded in different ways; RegisterMeshInternalCalls expands it to register each entry.
 */
#pragma once

// The internal calls of the meshes library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Meshes/MeshFilterInternalCalls.h"
#include "Runtime/Meshes/MeshInternalCalls.h"

// X is applied to each entry with nothing in between, so the macro passed in must end its own
// statement or bring its own separator. With the registering macro, the first entry becomes a
// RegisterInternalCall statement for get_mesh, ended by that macro's semicolon. Each line but the
// last needs its trailing backslash, and a line comment placed inside would swallow the entries
// after it.
#define ORVEX_MESH_INTERNAL_CALLS(X)                                                                         \
    X("OrvexEngine.MeshFilter::get_mesh", MeshFilterInternalCalls::get_mesh)                                 \
    X("OrvexEngine.MeshFilter::set_mesh", MeshFilterInternalCalls::set_mesh)                                 \
    X("OrvexEngine.MeshFilter::get_sharedMesh", MeshFilterInternalCalls::get_sharedMesh)                     \
    X("OrvexEngine.Mesh::Internal_Create", MeshInternalCalls::Internal_Create)                               \
    X("OrvexEngine.Mesh::Clear", MeshInternalCalls::Clear)                                                   \
    X("OrvexEngine.Mesh::set_vertices", MeshInternalCalls::set_vertices)                                     \
    X("OrvexEngine.Mesh::get_normals", MeshInternalCalls::get_normals)                                       \
    X("OrvexEngine.Mesh::set_normals", MeshInternalCalls::set_normals)                                       \
    X("OrvexEngine.Mesh::set_tangents", MeshInternalCalls::set_tangents)                                     \
    X("OrvexEngine.Mesh::set_uv", MeshInternalCalls::set_uv)                                                 \
    X("OrvexEngine.Mesh::set_colors32", MeshInternalCalls::set_colors32)                                     \
    X("OrvexEngine.Mesh::RecalculateBounds", MeshInternalCalls::RecalculateBounds)                           \
    X("OrvexEngine.Mesh::get_triangles", MeshInternalCalls::get_triangles)                                   \
    X("OrvexEngine.Mesh::set_triangles", MeshInternalCalls::set_triangles)                                   \
    X("OrvexEngine.Mesh::get_vertexCount", MeshInternalCalls::get_vertexCount)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterMeshInternalCalls();
