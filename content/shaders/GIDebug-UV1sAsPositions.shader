// A renderer's lightmap UVs drawn as positions over the debug overlay: the
// static layout (orvex_LightmapST) when _StaticUV1 is set, else the realtime
// one (orvex_DynamicLightmapST), in one colour.
Shader "Hidden/GIDebug/UV1sAsPositions" {
Properties {
  _Color ("Color", Color) = (1, 1, 1, 1)
  _StaticUV1 ("Static UV1", Float) = 0
}
SubShader {
  Pass {
    ZTest Always ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvex_LightmapST;
uniform highp vec4 orvex_DynamicLightmapST;
uniform highp float _StaticUV1;
uniform lowp vec4 _Color;
#ifdef VERTEX
in highp vec2 in_TEXCOORD1;
void main()
{
    highp vec4 st = _StaticUV1 > 0.5 ? orvex_LightmapST : orvex_DynamicLightmapST;
    gl_Position = glstate_matrix_mvp * vec4(in_TEXCOORD1 * st.xy + st.zw, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = _Color;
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
}
