#pragma once

class Camera;
class CameraPassMark;
struct CullResults;

// Turns the camera's prepared inputs (results.inputs, results.parameters, the
// LOD data) into its visible nodes: culls the renderer lists on the job
// system, tells the scene which nodes are visible, builds the visible nodes in
// job blocks (combined in block order, so any worker count gives the same
// nodes), sends "OnWillRenderObject", calls the renderer types' cull
// callbacks, copies each renderer's transform information, and with
// results.cullLights culls the lights, their per-node lists and the shadow
// casters. The results are final when it returns. When "OnWillRenderObject"
// destroys the camera (the cull's mark tells), the camera is not used again.
void CullScene(Camera& camera, CullResults& results, const CameraPassMark& culling);
