// Lens-flare elements: images of the global _FlareTexture in the element's
// colour, added over the finished picture.
Shader "Hidden/Internal-Flare" {
Properties {
  _FlareTexture ("Flare", 2D) = "black" {}
}
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
  Pass {
    ZTest Always ZWrite Off Cull Off Blend One One
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _FlareTexture;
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
    v_uv = in_TEXCOORD0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = texture(_FlareTexture, v_uv) * v_color;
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
