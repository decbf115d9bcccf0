// The immediate-mode GUI's text: the font texture's alpha as coverage in the
// vertex colour and the material's tint, shown only inside the GUI clip.
Shader "Hidden/Internal-GUITextureClipText" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
  _Color ("Text Color", Color) = (1, 1, 1, 1)
}
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" }
  Pass {
    ZTest Always Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
uniform lowp sampler2D _GUIClipTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 v_color;
out highp vec2 v_uv;
out highp vec2 v_clip;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0 * _Color;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_clip = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * in_POSITION0)).xy;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
in highp vec2 v_clip;
out lowp vec4 orvex_FragColor;
void main()
{
    lowp float visible = texture(_GUIClipTexture, v_clip).a;
    orvex_FragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a * visible);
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
