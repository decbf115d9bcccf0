// Text of dynamic and bitmap fonts: the font texture's alpha as coverage,
// coloured by each vertex and the material's tint, blended over what is
// already there. Text is drawn on top of the scene, never culled.
Shader "Hidden/Orvex-Font" {
Properties {
  _MainTex ("Font Texture", 2D) = "white" {}
  _Color ("Text Color", Color) = (1, 1, 1, 1)
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Pass {
    ZTest Always ZWrite Off Cull Off Blend SrcAlpha OneMinusSrcAlpha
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
    v_color = in_COLOR0 * _Color;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a);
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
