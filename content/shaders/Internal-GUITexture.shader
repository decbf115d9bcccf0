// The screen-space GUI images: the texture, tinted by the vertex colour at
// twice its value (so the default grey 0.5 shows the image as it is),
// blended over the camera's image.
Shader "Hidden/Internal-GUITexture" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
}
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
  Pass {
    ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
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
    orvex_FragColor = 2.0 * v_color * texture(_MainTex, v_uv);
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
