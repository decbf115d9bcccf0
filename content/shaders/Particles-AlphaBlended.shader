// Particles over what is behind them by their alpha: quads in world space, each vertex the particle's colour;
// the texture times the colour and tint.
Shader "Particles/Alpha Blended" {
Properties {
  _Color ("Tint", Color) = (1, 1, 1, 1)
  _MainTex ("Particle Texture", 2D) = "white" {}
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Pass {
    ZWrite Off Cull Off Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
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
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    lowp vec4 texel = texture(_MainTex, v_uv);
    orvex_FragColor = v_color * _Color * texel;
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
