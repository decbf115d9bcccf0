// The toolkit's depth pass: a panel's widgets write their depth where their
// texture is not clear, and no colour, so what lies behind them is hidden.
Shader "Wenlo/Depth" {
Properties {
  _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
  Pass {
    Cull Off ZWrite On ColorMask 0
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    if (texture(_MainTex, v_uv).a < 0.01)
        discard;
    orvex_FragColor = vec4(0.0);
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
