// The frame-rate graph's lines and strip: each vertex's own colour blended
// over the finished frame, whatever the depth buffer holds.
Shader "Bilm/FrameRateLines" {
SubShader {
  Tags { "Queue" = "Overlay" }
  Pass {
    ZWrite Off ZTest Always Cull Off Blend SrcAlpha OneMinusSrcAlpha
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
    Program "fp" {
      SubProgram "gles3 " {
        ""
      }
    }
  }
}
Fallback Off
}
