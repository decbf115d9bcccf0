// Copies one mip level (_Level, fractional levels mix two) of a cube texture
// into a face of a cube render target. The quad's texture coordinates are
// the face's directions.
Shader "Hidden/CubeCopy" {
Properties {
  _MainTex ("Cube", Cube) = "" {}
  _Level ("Level", Float) = 0
}
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp samplerCube _MainTex;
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
    orvex_FragColor = textureLod(_MainTex, v_direction, _Level);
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
