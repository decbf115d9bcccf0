// A sky of six pictures, one cube face per pass (+z, -z, +x, -x, +y, -y),
// tinted; a grey tint shows them as they are.
Shader "Skybox/6 Sided" {
Properties {
  _Tint ("Tint", Color) = (0.5, 0.5, 0.5, 0.5)
  _FrontTex ("Front +z", 2D) = "grey" {}
  _BackTex ("Back -z", 2D) = "grey" {}
  _LeftTex ("Left +x", 2D) = "grey" {}
  _RightTex ("Right -x", 2D) = "grey" {}
  _UpTex ("Up +y", 2D) = "grey" {}
  _DownTex ("Down -y", 2D) = "grey" {}
}
SubShader {
  Tags { "Queue" = "Background" "RenderType" = "Background" }
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _FrontTex;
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
    orvex_FragColor = texture(_FrontTex, v_uv) * _Tint * 2.0;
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
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _BackTex;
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
    orvex_FragColor = texture(_BackTex, v_uv) * _Tint * 2.0;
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
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _LeftTex;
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
    orvex_FragColor = texture(_LeftTex, v_uv) * _Tint * 2.0;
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
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _RightTex;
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
    orvex_FragColor = texture(_RightTex, v_uv) * _Tint * 2.0;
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
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _UpTex;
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
    orvex_FragColor = texture(_UpTex, v_uv) * _Tint * 2.0;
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
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Tint;
uniform lowp sampler2D _DownTex;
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
    orvex_FragColor = texture(_DownTex, v_uv) * _Tint * 2.0;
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
