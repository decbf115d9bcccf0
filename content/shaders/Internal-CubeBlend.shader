// Mixes two cube textures at one mip level (_Level) into a face of a cube
// render target: _TexB's share is _value. The quad's texture coordinates are
// the face's directions.
Shader "Hidden/CubeBlend" {
Properties {
  _TexA ("Cube A", Cube) = "" {}
  _TexB ("Cube B", Cube) = "" {}
  _value ("Share of B", Float) = 0
  _Level ("Level", Float) = 0
}
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp samplerCube _TexA;
uniform highp samplerCube _TexB;
uniform highp float _value;
uniform highp float _Level;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_TEXCOORD0;
out highp vec3 v_direction;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_direction = in_TEXCOORD0;
}
#endif
#ifdef FRAGMENT
in highp vec3 v_direction;
out highp vec4 orvex_FragColor;
void main()
{
    highp vec4 a = textureLod(_TexA, v_direction, _Level);
    highp vec4 b = textureLod(_TexB, v_direction, _Level);
    orvex_FragColor = mix(a, b, _value);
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
