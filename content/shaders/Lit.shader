// The game's lit surface: an albedo lit by the main directional light and by
// the ambient light the forward loop hands over as spherical harmonics. One
// base pass, no additional-light pass; the caster pass writes depth only.
Shader "Bilm/Lit" {
Properties {
  _Color ("Albedo", Color) = (1, 1, 1, 1)
}
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Tags { "LightMode" = "ForwardBase" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
uniform lowp vec4 _Color;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // Batched meshes come in world space with an identity matrix; the
    // normal is renormalised per fragment, so uniform scales are harmless.
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
out lowp vec4 orvex_FragColor;
// The second-order harmonics evaluated for a unit normal.
mediump vec3 ShadeSH9(mediump vec4 n)
{
    mediump vec3 constantAndLinear = vec3(dot(orvex_SHAr, n), dot(orvex_SHAg, n), dot(orvex_SHAb, n));
    mediump vec4 products = n.xyzz * n.yzzx;
    mediump vec3 quadratic = vec3(dot(orvex_SHBr, products), dot(orvex_SHBg, products), dot(orvex_SHBb, products));
    return constantAndLinear + quadratic + orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
    mediump float facing = max(0.0, dot(normal, _WorldSpaceLightPos0.xyz));
    mediump vec3 light = _LightColor0.rgb * facing + ShadeSH9(vec4(normal, 1.0));
    orvex_FragColor = vec4(_Color.rgb * light, _Color.a);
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
    orvex_FragColor = vec4(0.0);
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
  // The deferred paths: the G-buffer, and the light pre-pass's normals and
  // final colour from the light buffer.
  Pass {
    Tags { "LightMode" = "Deferred" }
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
uniform mediump vec4 orvex_Ambient;
uniform lowp vec4 _Color;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
layout(location = 0) out lowp vec4 orvex_Albedo;
layout(location = 1) out lowp vec4 orvex_Specular;
layout(location = 2) out highp vec4 orvex_Normal;
layout(location = 3) out highp vec4 orvex_Emission;
// The second-order harmonics evaluated for a unit normal.
mediump vec3 ShadeSH9(mediump vec4 n)
{
    mediump vec3 constantAndLinear = vec3(dot(orvex_SHAr, n), dot(orvex_SHAg, n), dot(orvex_SHAb, n));
    mediump vec4 products = n.xyzz * n.yzzx;
    mediump vec3 quadratic = vec3(dot(orvex_SHBr, products), dot(orvex_SHBg, products), dot(orvex_SHBb, products));
    return constantAndLinear + quadratic + orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
}
// The deferred paths hand over harmonics only for objects a light probe
// lights; the others take the scene's flat ambient.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    return probeLit ? ShadeSH9(vec4(normal, 1.0)) : orvex_Ambient.rgb;
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
    orvex_Albedo = vec4(_Color.rgb, 1.0);
    orvex_Specular = vec4(0.0);
    orvex_Normal = vec4(normal * 0.5 + 0.5, 1.0);
    // The lights multiply into this buffer, which keeps 2^-x of the light.
    orvex_Emission = vec4(exp2(-_Color.rgb * Ambient(normal)), 1.0);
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
uniform highp mat4 _Object2World;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
out highp vec4 orvex_FragColor;
void main()
{
    // The world normal; no specular power in alpha.
    orvex_FragColor = vec4(normalize(v_normal) * 0.5 + 0.5, 0.0);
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
uniform highp mat4 _Object2World;
uniform highp vec4 _ScreenParams;
uniform highp sampler2D _LightBuffer;
uniform mediump vec4 orvex_SHAr;
uniform mediump vec4 orvex_SHAg;
uniform mediump vec4 orvex_SHAb;
uniform mediump vec4 orvex_SHBr;
uniform mediump vec4 orvex_SHBg;
uniform mediump vec4 orvex_SHBb;
uniform mediump vec4 orvex_SHC;
uniform mediump vec4 orvex_Ambient;
uniform lowp vec4 _Color;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
out lowp vec4 orvex_FragColor;
// The second-order harmonics evaluated for a unit normal.
mediump vec3 ShadeSH9(mediump vec4 n)
{
    mediump vec3 constantAndLinear = vec3(dot(orvex_SHAr, n), dot(orvex_SHAg, n), dot(orvex_SHAb, n));
    mediump vec4 products = n.xyzz * n.yzzx;
    mediump vec3 quadratic = vec3(dot(orvex_SHBr, products), dot(orvex_SHBg, products), dot(orvex_SHBb, products));
    return constantAndLinear + quadratic + orvex_SHC.rgb * (n.x * n.x - n.y * n.y);
}
// The deferred paths hand over harmonics only for objects a light probe
// lights; the others take the scene's flat ambient.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    return probeLit ? ShadeSH9(vec4(normal, 1.0)) : orvex_Ambient.rgb;
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
    // The light buffer keeps 2^-x of the lights' sum.
    highp vec3 encoded = texture(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb;
    highp vec3 light = -log2(max(encoded, vec3(0.0000001)));
    orvex_FragColor = vec4(_Color.rgb * (light + Ambient(normal)), _Color.a);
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
