// Copies a texture onto the active target as it is: image filters and blits
// without a material of their own draw with this.
Shader "Hidden/BlitCopy" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
}
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp sampler2D _MainTex;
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
    orvex_FragColor = texture(_MainTex, v_uv);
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
