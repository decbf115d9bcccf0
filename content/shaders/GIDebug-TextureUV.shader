// A GI texture shown over a quad as the debug overlay: RGBM kinds decoded
// with their range (_Decode_HDR.x, below 0 for plain colour), and a decoded
// linear value brought to the gamma space of a gamma frame when
// _ConvertToLinearSpace is set.
Shader "Hidden/GIDebug/TextureUV" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
  _StaticUV1 ("Static UV1", Float) = 0
  _Decode_HDR ("Decode", Vector) = (-1, 1, 0, 0)
  _ConvertToLinearSpace ("Convert", Float) = 0
}
SubShader {
  Pass {
    ZTest Always ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _MainTex;
uniform highp vec4 _Decode_HDR;
uniform highp float _ConvertToLinearSpace;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    highp vec4 texel = texture(_MainTex, v_uv);
    highp vec3 colour = _Decode_HDR.x > 0.0 ? texel.rgb * texel.a * _Decode_HDR.x : texel.rgb;
    if (_ConvertToLinearSpace > 0.5)
        colour = pow(max(colour, vec3(0.0)), vec3(1.0 / 2.2));
    orvex_FragColor = vec4(colour, 1.0);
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
