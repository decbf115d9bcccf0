// The deferred paths' depth-and-normals texture, made from the depth texture
// and the world normals the surfaces wrote: packed as the depth-normals
// replacement shader packs them (view normal in red and green, linear depth
// from 0 at the eye to 1 at the far plane in blue and alpha).
Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _WorldToCamera;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
// A unit normal facing the viewer as two values in [0, 1] (stereographic).
highp vec2 PackViewNormal(highp vec3 normal)
{
    const highp float kScale = 1.7777;
    highp vec2 projected = normal.xy / (normal.z + 1.0);
    return projected / kScale * 0.5 + 0.5;
}
// A value in [0, 1) as two 8-bit fractions.
highp vec2 PackDepth(highp float depth)
{
    highp vec2 parts = fract(vec2(1.0, 255.0) * depth);
    parts.x -= parts.y / 255.0;
    return parts;
}
void main()
{
    highp float depth = texture(_CameraDepthTexture, v_uv).r;
    // Nothing drawn here: the far plane, facing the eye, as the target is
    // cleared to.
    if (depth >= 1.0)
        discard;
    highp float linearDepth = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    highp vec3 world = texture(_CameraNormalsTexture, v_uv).xyz * 2.0 - 1.0;
    // The camera-space matrix looks along +z; the packed normal faces the
    // viewer along +z as the depth-normals shader's view space does.
    highp vec3 view = mat3(_WorldToCamera) * world;
    view.z = -view.z;
    orvex_FragColor = vec4(PackViewNormal(normalize(view)), PackDepth(min(linearDepth, 0.999)));
}
#endif
"
      }
    }
    // The vertex program carries every stage; the fragment program is empty.
    Program "fp" {
      SubProgram "gles3 " {
        ""
      }
    }
  }
}
Fallback Off
}
