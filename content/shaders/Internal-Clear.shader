// Clears part of a target with a quad: pass n clears what the clear flags n
// ask for (1 colour, 2 depth, 4 stencil). The quad lies on the far plane, so
// depth is written as far; stencil is replaced with 0.
Shader "Hidden/InternalClear" {
SubShader {
  Pass {
    ZTest Always Cull Off
    ColorMask 0
    ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask RGBA
    ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask 0
    ZWrite On
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask RGBA
    ZWrite On
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask 0
    ZWrite Off
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask RGBA
    ZWrite Off
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask 0
    ZWrite On
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
    ZTest Always Cull Off
    ColorMask RGBA
    ZWrite On
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 v_color;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = v_color;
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
