// The camera's depth-and-normals texture, drawn as a replacement shader over
// the opaque objects: the view-space normal packed into red and green, the
// linear depth (0 at the eye, 1 at the far plane) into blue and alpha.
Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 v_normalAndDepth;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_normalAndDepth.xyz = mat3(glstate_matrix_invtrans_modelview0) * in_NORMAL0;
    // The view looks down -z; w of the projection values is 1 / far.
    v_normalAndDepth.w = -(glstate_matrix_modelview0 * in_POSITION0).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
in highp vec4 v_normalAndDepth;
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
    orvex_FragColor = vec4(PackViewNormal(normalize(v_normalAndDepth.xyz)), PackDepth(v_normalAndDepth.w));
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
