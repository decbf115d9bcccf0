// A projector's soft round shadow: the shadow picture's alpha darkens what it
// falls on, less with distance from the projector (the falloff texture, read
// along the projection's depth). Multiplies the target.
Shader "Projector/Blob Shadow" {
Properties {
  _ShadowTex ("Shadow", 2D) = "white" {}
  _FalloffTex ("Falloff", 2D) = "white" {}
  _Strength ("Strength", Float) = 0.6
}
SubShader {
  Tags { "Queue" = "Transparent-1" }
  Pass {
    ZWrite Off Blend DstColor Zero Offset -1, -1
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Projector;
uniform highp mat4 _ProjectorDistance;
uniform lowp sampler2D _ShadowTex;
uniform lowp sampler2D _FalloffTex;
uniform lowp float _Strength;
#ifdef VERTEX
in highp vec4 in_POSITION0;
out highp vec4 v_shadow;
out highp vec2 v_falloff;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_shadow = _Projector * in_POSITION0;
    v_falloff = vec2((_ProjectorDistance * in_POSITION0).x, 0.5);
}
#endif
#ifdef FRAGMENT
in highp vec4 v_shadow;
in highp vec2 v_falloff;
out lowp vec4 orvex_FragColor;
void main()
{
    lowp float shadow = textureProj(_ShadowTex, v_shadow).a * texture(_FalloffTex, v_falloff).a * _Strength;
    orvex_FragColor = vec4(vec3(1.0 - shadow), 1.0);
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
