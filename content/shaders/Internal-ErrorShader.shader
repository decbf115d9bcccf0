// Drawn in place of any shader the device cannot run: plain magenta, so the
// broken object stands out.
Shader "Hidden/InternalErrorShader" {
SubShader {
  Pass {
    Program "vp" {
      SubProgram "gles3 " {
        Bind "vertex" Vertex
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
    orvex_FragColor = vec4(1.0, 0.0, 1.0, 1.0);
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
