// The runner's surface: the unlit texture tinted by _Color, blended toward
// white by _Fade. The model's material fader drives both: _Color for the
// black, white and restored looks, _Fade for its fades.
Shader "Bilm/Runner" {
Properties {
  _Color ("Tint", Color) = (1, 1, 1, 1)
  _MainTex ("Texture", 2D) = "white" {}
  _Fade ("Fade to white", Float) = 0
}
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp float _Fade;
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
    lowp vec4 colour = texture(_MainTex, v_uv) * _Color;
    orvex_FragColor = vec4(mix(colour.rgb, vec3(1.0), _Fade), colour.a);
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
  Pass {
    Tags { "LightMode" = "ShadowCaster" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
out lowp vec4 orvex_FragColor;
void main()
{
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
