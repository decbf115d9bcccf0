// A sky drawn on the sky sphere in one pass: the ground colour below the
// horizon, blending through the horizon colour into the sky colour above.
Shader "Skybox/Gradient" {
Properties {
  _SkyColor ("Sky", Color) = (0.25, 0.45, 0.8, 1)
  _HorizonColor ("Horizon", Color) = (0.8, 0.85, 0.9, 1)
  _GroundColor ("Ground", Color) = (0.35, 0.3, 0.25, 1)
}
SubShader {
  Tags { "Queue" = "Background" "RenderType" = "Background" }
  Pass {
    ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform lowp vec4 _SkyColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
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
out lowp vec4 orvex_FragColor;
void main()
{
    highp float y = normalize(v_direction).y;
    orvex_FragColor = y >= 0.0 ? mix(_HorizonColor, _SkyColor, sqrt(y)) : mix(_HorizonColor, _GroundColor, sqrt(-y));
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
