// The sheet over the whole view: a flat colour that is clear in the middle
// and thickens toward the edges, as strong as _Fade (0 shows nothing, 1 the
// full border). Drawn last, over everything and without depth.
Shader "Bilm/ScreenOverlay" {
Properties {
  _Color ("Colour", Color) = (1, 1, 1, 1)
  _Fade ("Strength", Float) = 0
}
SubShader {
  Tags { "Queue" = "Overlay" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Pass {
    ZWrite Off ZTest Always Cull Off Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _Color;
uniform lowp float _Fade;
#ifdef VERTEX
in highp vec4 in_POSITION0;
out highp vec2 v_place;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // The quad spans -0.5 to 0.5: 0 at its middle, 1 at the middle of an edge.
    v_place = in_POSITION0.xy * 2.0;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_place;
out lowp vec4 orvex_FragColor;
void main()
{
    highp float edge = smoothstep(0.35, 1.1, length(v_place));
    orvex_FragColor = vec4(_Color.rgb, _Color.a * clamp(_Fade, 0.0, 1.0) * edge);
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
