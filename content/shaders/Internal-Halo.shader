// The lights' halos: each a low pyramid of vertex colour around the light,
// faded to nothing at its rim, added to what is behind it.
Shader "Hidden/Internal-Halo" {
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
  Pass {
    ZWrite Off Cull Off Blend One One
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 v_color;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
    v_uv = in_TEXCOORD0 * 2.0 - 1.0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    highp float glow = max(0.0, 1.0 - length(v_uv));
    orvex_FragColor = v_color * (glow * glow);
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
