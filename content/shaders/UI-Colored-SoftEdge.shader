// The toolkit's widgets faded out towards the panel's clip rectangle by its sharpness, the nearer edge deciding.
Shader "Wenlo/Unlit Colored (SoftEdge)" {
Properties {
  _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Pass {
    Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _ClipSharpness;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 v_color;
out highp vec2 v_uv;
out highp vec2 v_clip;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_color = in_COLOR0;
    // The clip rectangle maps to -1..1 through the main texture's scale and
    // offset; the texture coordinates are used as they come.
    v_uv = in_TEXCOORD0;
    v_clip = in_POSITION0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in lowp vec4 v_color;
in highp vec2 v_uv;
in highp vec2 v_clip;
out lowp vec4 orvex_FragColor;
void main()
{
    lowp vec4 colour = texture(_MainTex, v_uv) * v_color;
    highp vec2 factor = (vec2(1.0) - abs(v_clip)) * _ClipSharpness.xy;
    colour.a *= clamp(min(factor.x, factor.y), 0.0, 1.0);
    orvex_FragColor = colour;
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
