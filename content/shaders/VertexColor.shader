// Lines and trails: each vertex's own colour, unlit. Their strips face the
// camera from either side, so nothing is culled.
Shader "Bilm/VertexColor" {
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
