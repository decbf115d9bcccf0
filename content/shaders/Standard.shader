// The default lit-less surface: a tinted texture; the caster pass writes
// depth only, or a point light's distance into its cube. Its meta pass draws
// the surface into the realtime GI's albedo and emission images, placed by
// the lightmap UVs of the renderer's system.
Shader "Standard" {
Properties {
  _Color ("Color", Color) = (1, 1, 1, 1)
  _MainTex ("Albedo", 2D) = "white" {}
  _EmissionColor ("Emission", Color) = (0, 0, 0, 1)
}
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Tags { "LightMode" = "ForwardBase" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = texture(_MainTex, v_uv) * _Color;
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
    Tags { "LightMode" = "ShadowCaster" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 orvex_MatrixVP;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 orvex_LightShadowBias;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A directional light's map gives a normal offset (z, world units): the
    // caster moves in along its normal, the more the more it turns from the
    // light, so that a lit surface does not shadow itself where the soft
    // filter reads the map beside the pixel. Without one the position stays
    // exactly as the camera's own passes place it.
    highp vec3 normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
    if (orvex_LightShadowBias.z > 0.0 && dot(normal, normal) > 0.0)
    {
        normal = normalize(normal);
        highp float facing = dot(normal, normalize(_WorldSpaceLightPos0.xyz));
        highp vec4 world = _Object2World * in_POSITION0;
        world.xyz -= normal * (orvex_LightShadowBias.z * sqrt(max(0.0, 1.0 - facing * facing)));
        gl_Position = orvex_MatrixVP * world;
    }
    // A directional light's map (y = 1) pushes casters away from the light
    // by the light's bias; other maps are offset by the device's bias.
    gl_Position.z += orvex_LightShadowBias.x * orvex_LightShadowBias.y * gl_Position.w;
}
#endif
#ifdef FRAGMENT
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = vec4(0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_CUBE" }
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _LightPositionRange;
#ifdef VERTEX
in highp vec4 in_POSITION0;
out highp vec3 v_fromLight;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_fromLight = (_Object2World * in_POSITION0).xyz - _LightPositionRange.xyz;
}
#endif
#ifdef FRAGMENT
in highp vec3 v_fromLight;
out highp vec4 orvex_FragColor;
// A point light's cube holds the distance from the light over its range.
void main()
{
    orvex_FragColor = vec4(length(v_fromLight) * _LightPositionRange.w);
}
#endif
"
      }
    }
    Program "fp" {
      SubProgram "gles3 " {
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_CUBE" }
        ""
      }
    }
  }
  // The deferred paths draw the same unlit colour: emitted in the G-buffer,
  // and again in the light pre-pass's final pass, whatever the lights.
  Pass {
    Tags { "LightMode" = "Deferred" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
layout(location = 0) out lowp vec4 orvex_Albedo;
layout(location = 1) out lowp vec4 orvex_Specular;
layout(location = 2) out highp vec4 orvex_Normal;
layout(location = 3) out highp vec4 orvex_Emission;
void main()
{
    // No albedo, so the lights leave it alone: all of its colour is emitted
    // (as 2^-x, the light buffer's encoding).
    orvex_Albedo = vec4(0.0);
    orvex_Specular = vec4(0.0);
    orvex_Normal = vec4(0.5, 0.5, 1.0, 1.0);
    orvex_Emission = vec4(exp2(-(texture(_MainTex, v_uv) * _Color).rgb), 1.0);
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
    Tags { "LightMode" = "PrePassBase" }
    Program "vp" {
      SubProgram "gles3 " {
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
out highp vec4 orvex_FragColor;
void main()
{
    // The depth is what counts; the normal is a placeholder the final pass
    // never reads.
    orvex_FragColor = vec4(0.5, 0.5, 1.0, 0.0);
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
    Tags { "LightMode" = "PrePassFinal" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    orvex_FragColor = texture(_MainTex, v_uv) * _Color;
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
    Tags { "LightMode" = "Meta" }
    ZTest Always ZWrite Off Cull Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp vec4 _MainTex_ST;
uniform lowp vec4 _Color;
uniform lowp vec4 _EmissionColor;
uniform lowp sampler2D _MainTex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 orvex_LightmapST;
uniform highp vec4 orvex_DynamicLightmapST;
uniform highp vec4 orvex_MetaVertexControl;
uniform highp vec4 orvex_MetaFragmentControl;
uniform highp float orvex_MaxOutputValue;
#ifdef VERTEX
in highp vec2 in_TEXCOORD0;
in highp vec2 in_TEXCOORD1;
in highp vec2 in_TEXCOORD2;
out highp vec2 v_uv;
void main()
{
    highp vec2 chart = orvex_MetaVertexControl.x > 0.0
        ? in_TEXCOORD1 * orvex_LightmapST.xy + orvex_LightmapST.zw
        : in_TEXCOORD2 * orvex_DynamicLightmapST.xy + orvex_DynamicLightmapST.zw;
    gl_Position = glstate_matrix_mvp * vec4(chart, 0.0, 1.0);
    v_uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
out lowp vec4 orvex_FragColor;
void main()
{
    // Alpha 1 marks the texel covered, for the dilation that follows.
    if (orvex_MetaFragmentControl.x > 0.0)
        orvex_FragColor = vec4(min((texture(_MainTex, v_uv) * _Color).rgb, vec3(orvex_MaxOutputValue)), 1.0);
    else
        orvex_FragColor = vec4(_EmissionColor.rgb, 1.0);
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
