// The light pre-pass path's lights, drawn into the light buffer from the
// world normals the objects' base pass wrote. Pass 0 multiplies 2^-x of the
// light in (the buffer starts at 1); pass 1, for HDR cameras, adds the light
// itself (the buffer starts at 0). The objects' final pass reads it back.
// A shadowed light is darkened where its map (a sun's collected over the
// view) says a caster hides it.
Shader "Hidden/Internal-PrePassLighting" {
Properties {
  _LightTexture0 ("Cookie", 2D) = "white" {}
  _LightTextureB0 ("Falloff", 2D) = "white" {}
}
SubShader {
  Pass {
    ZWrite Off
    Blend DstColor Zero
    Program "vp" {
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define SCREEN_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" } "#version 300 es
#define POINT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
#define POINT_LIGHT 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define CUBE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" } "#version 300 es
#define SPOT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define SCREEN_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define CUBE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(exp2(-light), 1.0);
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
    ZWrite Off
    Blend One One
    Program "vp" {
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define SCREEN_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" } "#version 300 es
#define POINT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" } "#version 300 es
#define POINT_LIGHT 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT" "SHADOWS_CUBE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define CUBE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" } "#version 300 es
#define SPOT_LIGHT 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define SPOT_LIGHT 1
#define DEPTH_SHADOW 1
#define NATIVE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define SCREEN_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define DIRECTIONAL_LIGHT 1
#define LIGHT_COOKIE 1
#define SCREEN_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define CUBE_SHADOW 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
}
#endif
"
      }
      SubProgram "gles3 " {
        Keywords { "POINT_COOKIE" "SHADOWS_CUBE" "ORVEX_COLORSPACE_GAMMA" } "#version 300 es
#define POINT_LIGHT 1
#define LIGHT_COOKIE 1
#define CUBE_SHADOW 1
#define GAMMA_SPACE 1
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp float _LightAsQuad;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _CameraDepthTexture;
#if defined(POINT_LIGHT) && defined(LIGHT_COOKIE)
uniform highp samplerCube _LightTexture0;
#else
uniform highp sampler2D _LightTexture0;
#endif
uniform highp sampler2D _LightTextureB0;
#if defined(DEPTH_SHADOW) || defined(CUBE_SHADOW)
uniform highp vec4 _LightShadowData;
#endif
#ifdef SCREEN_SHADOW
uniform highp sampler2D _ShadowMapTexture;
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
uniform highp sampler2D _CameraNormalsTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // A volume's corner seen from the eye, or the quad's ray to the near
    // plane that the loop hands over as its normal.
    v_ray = mix((glstate_matrix_modelview0 * in_POSITION0).xyz, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
// The surface's world position under this pixel: the eye ray scaled to the
// depth buffer's distance, in the camera space whose z looks forward.
highp vec3 WorldPosition(highp vec2 uv, highp vec3 ray)
{
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(ray.xy, abs(ray.z));
    highp vec3 view = forwardRay * (eyeDepth / max(forwardRay.z, 0.00001));
    return (_CameraToWorld * vec4(view, 1.0)).xyz;
}
// The light's colour comes linearised; a gamma camera's forward pass lights
// with the colour as it is, so it is taken back to gamma there.
highp vec3 LightColor()
{
#ifdef GAMMA_SPACE
    highp vec3 c = max(_LightColor.rgb, vec3(0.0));
    highp vec3 curve = mix(1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
    return mix(curve, pow(c, vec3(1.0 / 2.2)), vec3(greaterThan(c, vec3(1.0))));
#else
    return _LightColor.rgb;
#endif
}
// The light reaching the surface: its colour times the facing and, for the
// local lights, the falloff over the range; and the light's cookie.
highp vec3 LightAt(highp vec3 world, highp vec3 normal)
{
#ifdef DIRECTIONAL_LIGHT
    highp vec3 toLight = -_LightDir.xyz;
    highp float attenuation = 1.0;
#else
    highp vec3 offset = _LightPos.xyz - world;
    highp float distanceSquared = dot(offset, offset);
    highp vec3 toLight = offset * inversesqrt(max(distanceSquared, 0.000001));
    highp float attenuation = texture(_LightTextureB0, vec2(distanceSquared * _LightPos.w)).a;
#endif
#ifdef SPOT_LIGHT
    // The cookie's projection: w is negative in front of the light.
    highp vec4 cookie = _LightMatrix0 * vec4(world, 1.0);
    attenuation *= cookie.w < 0.0 ? texture(_LightTexture0, cookie.xy / cookie.w).a : 0.0;
#endif
#ifdef LIGHT_COOKIE
    // A sun's cookie lies over its light-space plane; a point light's cube is
    // read with the direction from the light.
    highp vec3 lightSpace = (_LightMatrix0 * vec4(world, 1.0)).xyz;
#ifdef POINT_LIGHT
    attenuation *= texture(_LightTexture0, lightSpace).a;
#else
    attenuation *= texture(_LightTexture0, lightSpace.xy).a;
#endif
#endif
    return LightColor() * max(0.0, dot(normal, toLight)) * attenuation;
}
// One where the light reaches the surface; the light's shadow strength where
// a caster stands between them. A sun's shadow comes collected over the
// camera's view, already weighed by its strength.
highp float Shadow(highp vec2 uv, highp vec3 world)
{
#if defined(SCREEN_SHADOW)
    return texture(_ShadowMapTexture, uv).r;
#elif defined(DEPTH_SHADOW)
    highp vec4 coord = _World2Shadow * vec4(world, 1.0);
    coord.xyz /= coord.w;
#ifdef NATIVE_SHADOW
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
#else
    highp float lit = texture(_ShadowMapTexture, coord.xy).r < coord.z ? 0.0 : 1.0;
#endif
    return max(lit, _LightShadowData.x);
#elif defined(CUBE_SHADOW)
    highp vec3 fromLight = world - _LightPositionRange.xyz;
    highp float distance = length(fromLight) * _LightPositionRange.w;
    // The cube keeps the nearest caster's distance over the range; the
    // margin keeps lit faces from shadowing themselves.
    highp float lit = texture(_ShadowMapTexture, fromLight).r < distance * 0.97 ? 0.0 : 1.0;
    return max(lit, _LightShadowData.x);
#else
    return 1.0;
#endif
}
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp vec3 normal = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    highp vec3 world = WorldPosition(uv, v_ray);
    highp vec3 light = LightAt(world, normal) * Shadow(uv, world);
    orvex_FragColor = vec4(light, 1.0);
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
