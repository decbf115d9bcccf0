// The game's lit surface: an albedo lit by the main directional light and by
// the ambient light the forward loop hands over as spherical harmonics, then
// by each further pixel light in an additive pass; the caster pass writes
// depth only, or a point light's distance into its cube.
// With a directional light's shadow collected in screen space the base pass
// darkens the light where the collected texture says so; without that
// collection it reads the light's own map.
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
      SubProgram "gles3 " {
        Keywords { "SHADOWS_SCREEN" }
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
uniform lowp sampler2D _ShadowMapTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
// The clip position: the collected shadow is read at the pixel's place in
// the camera's view, wherever the view sits in the window.
out highp vec3 v_screen;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_screen = gl_Position.xyw;
    // Batched meshes come in world space with an identity matrix; the
    // normal is renormalised per fragment, so uniform scales are harmless.
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_screen;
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
    facing *= texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
    mediump vec3 light = _LightColor0.rgb * facing + ShadeSH9(vec4(normal, 1.0));
    orvex_FragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_DEPTH" }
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
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp sampler2D _ShadowMapTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
// The position in the light's map: without screen-space collection the
// sun's one cascade is read here.
out highp vec4 v_shadow;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_shadow = _World2Shadow * (_Object2World * in_POSITION0);
    // Batched meshes come in world space with an identity matrix; the
    // normal is renormalised per fragment, so uniform scales are harmless.
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec4 v_shadow;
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
    highp vec3 coord = v_shadow.xyz / v_shadow.w;
    facing *= max(texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0, _LightShadowData.x);
    mediump vec3 light = _LightColor0.rgb * facing + ShadeSH9(vec4(normal, 1.0));
    orvex_FragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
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
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
uniform highp sampler2DShadow _ShadowMapTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
// The position in the light's map: without screen-space collection the
// sun's one cascade is read here.
out highp vec4 v_shadow;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_shadow = _World2Shadow * (_Object2World * in_POSITION0);
    // Batched meshes come in world space with an identity matrix; the
    // normal is renormalised per fragment, so uniform scales are harmless.
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec4 v_shadow;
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
    highp vec3 coord = v_shadow.xyz / v_shadow.w;
    facing *= max(texture(_ShadowMapTexture, coord), _LightShadowData.x);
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
      SubProgram "gles3 " {
        Keywords { "SHADOWS_SCREEN" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_DEPTH" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        ""
      }
    }
  }
  // Each further pixel light adds its share: a point or spot light with its
  // falloff, a sun or point light with a cookie also by the cookie's alpha,
  // and its shadow from the light's own map or cube, or for a sun collected
  // on screen.
  Pass {
    Tags { "LightMode" = "ForwardAdd" }
    ZWrite Off Blend One One
    Program "vp" {
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" }
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" }
        "#version 300 es
#define POINT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" }
        "#version 300 es
#define SPOT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" }
        "#version 300 es
#define POINT_LIGHT 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" }
        "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" }
        "#version 300 es
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" }
        "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
        "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
        "#version 300 es
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" }
        "#version 300 es
#define DEPTH_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        "#version 300 es
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
        "#version 300 es
#define LIGHT_COOKIE 1
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_DEPTH" }
        "#version 300 es
#define LIGHT_COOKIE 1
#define DEPTH_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        "#version 300 es
#define LIGHT_COOKIE 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 _LightColor0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
#ifdef LIGHT_COOKIE
#ifdef POINT_LIGHT
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
#endif
uniform lowp vec4 _Color;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef DEPTH_SHADOW
uniform highp mat4 _World2Shadow;
#ifdef NATIVE_SHADOW
uniform highp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
#endif
#ifdef CUBE_SHADOW
uniform highp vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
#endif
#ifdef SCREEN_SHADOW
uniform lowp sampler2D _ShadowMapTexture;
#endif
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out mediump vec3 v_normal;
out highp vec3 v_world;
#ifdef SCREEN_SHADOW
// The clip position: a sun's collected shadow is read at the pixel's place
// in the camera's view.
out highp vec3 v_screen;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_world = (_Object2World * in_POSITION0).xyz;
#ifdef SCREEN_SHADOW
    v_screen = gl_Position.xyw;
#endif
    v_normal = (_Object2World * vec4(in_NORMAL0, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
in mediump vec3 v_normal;
in highp vec3 v_world;
#ifdef SCREEN_SHADOW
in highp vec3 v_screen;
#endif
out lowp vec4 orvex_FragColor;
// The light's falloff over its range: the engine's attenuation curve, read at
// the squared distance over the squared range from the texture the deferred
// light passes read, so a local light lights alike on either path.
highp float Attenuation()
{
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec4 coord = _LightMatrix0 * vec4(v_world, 1.0);
    highp float falloff = texture(_LightTextureB0, vec2(dot(coord.xyz, coord.xyz))).a;
#ifdef SPOT_LIGHT
    // The light's matrix projects the cone onto a disc of radius one half.
    highp float radius = coord.w > 0.0 ? length(coord.xy / coord.w) : 1.0;
    falloff *= 1.0 - smoothstep(0.4, 0.5, radius);
#endif
#ifdef LIGHT_COOKIE
    // A point light's cookie wraps it: its cube is read along the direction
    // from the light.
    falloff *= texture(_LightTexture0, coord.xyz).a;
#endif
    return falloff;
#elif defined(LIGHT_COOKIE)
    // A sun's cookie is laid across the world in the light's own plane, one
    // tile per cookie size.
    return texture(_LightTexture0, (_LightMatrix0 * vec4(v_world, 1.0)).xy).a;
#else
    return 1.0;
#endif
}
// One where the light reaches the pixel; the light's shadow strength where
// a caster stands between them.
highp float Shadow()
{
#ifdef DEPTH_SHADOW
    highp vec4 coord = _World2Shadow * vec4(v_world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = v_world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#elif defined(SCREEN_SHADOW)
    // The collected texture already holds the shadow's strength and fade.
    return texture(_ShadowMapTexture, v_screen.xy / v_screen.z * 0.5 + 0.5).r;
#else
    return 1.0;
#endif
}
void main()
{
    mediump vec3 normal = normalize(v_normal);
#if defined(POINT_LIGHT) || defined(SPOT_LIGHT)
    highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - v_world);
#else
    highp vec3 toLight = _WorldSpaceLightPos0.xyz;
#endif
    mediump float facing = max(0.0, dot(normal, toLight));
    orvex_FragColor = vec4(_Color.rgb * _LightColor0.rgb * (facing * Attenuation() * Shadow()), 0.0);
}
#endif
"
      }
    }
    Program "fp" {
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "POINT" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_DEPTH" }
        ""
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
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
// lights; the others take the scene's flat ambient, which comes in the
// active colour space. The forward pass's harmonics are built from linear
// colours in either space, so a gamma camera's ambient is made linear too.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    if (probeLit)
        return ShadeSH9(vec4(normal, 1.0));
#ifdef GAMMA_SPACE
    highp vec3 c = orvex_Ambient.rgb;
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
#else
    return orvex_Ambient.rgb;
#endif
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
      SubProgram "gles3 " {
        Keywords { "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define GAMMA_SPACE 1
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
// lights; the others take the scene's flat ambient, which comes in the
// active colour space. The forward pass's harmonics are built from linear
// colours in either space, so a gamma camera's ambient is made linear too.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    if (probeLit)
        return ShadeSH9(vec4(normal, 1.0));
#ifdef GAMMA_SPACE
    highp vec3 c = orvex_Ambient.rgb;
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
#else
    return orvex_Ambient.rgb;
#endif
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
// lights; the others take the scene's flat ambient, which comes in the
// active colour space. The forward pass's harmonics are built from linear
// colours in either space, so a gamma camera's ambient is made linear too.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    if (probeLit)
        return ShadeSH9(vec4(normal, 1.0));
#ifdef GAMMA_SPACE
    highp vec3 c = orvex_Ambient.rgb;
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
#else
    return orvex_Ambient.rgb;
#endif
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
      SubProgram "gles3 " {
        Keywords { "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define GAMMA_SPACE 1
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
// lights; the others take the scene's flat ambient, which comes in the
// active colour space. The forward pass's harmonics are built from linear
// colours in either space, so a gamma camera's ambient is made linear too.
mediump vec3 Ambient(mediump vec3 normal)
{
    bool probeLit = dot(orvex_SHAr, orvex_SHAr) + dot(orvex_SHAg, orvex_SHAg) + dot(orvex_SHAb, orvex_SHAb) > 0.0;
    if (probeLit)
        return ShadeSH9(vec4(normal, 1.0));
#ifdef GAMMA_SPACE
    highp vec3 c = orvex_Ambient.rgb;
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, vec3(lessThanEqual(c, vec3(0.04045))));
#else
    return orvex_Ambient.rgb;
#endif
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
