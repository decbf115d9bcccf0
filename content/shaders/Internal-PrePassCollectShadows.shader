// Collects a directional light's shadow into a screen-sized texture: each
// pixel's world position is rebuilt from the camera's depth texture along
// the ray to the far plane the quad carries as its normal, its cascade
// picked by view depth, and the shadow map compared there. Pass 0 takes one
// comparison, the filtered pass averages a 5 x 5 grid of them.
Shader "Hidden/Internal-PrePassCollectShadows" {
Properties {
  _ShadowMapTexture ("Shadow map", 2D) = "white" {}
}
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0;
    v_ray = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
in highp vec3 v_ray;
out lowp vec4 orvex_FragColor;
void main()
{
    highp float depth = texture(_CameraDepthTexture, v_uv).r;
    highp vec3 view = v_ray * (1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y));
    highp vec4 world = _CameraToWorld * vec4(view, 1.0);
    highp vec4 cascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) *
                         vec4(lessThan(vec4(view.z), _LightSplitsFar));
    highp vec4 coord = (_World2Shadow * world) * cascade.x + (_World2Shadow1 * world) * cascade.y +
                       (_World2Shadow2 * world) * cascade.z + (_World2Shadow3 * world) * cascade.w;
    highp float lit = texture(_ShadowMapTexture, coord.xyz);
    // Past the last cascade nothing is shadowed.
    lit = dot(cascade, vec4(1.0)) > 0.0 ? lit : 1.0;
    orvex_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit));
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
    Tags { "ShadowmapFilter" = "PCF_5x5" }
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD0;
out highp vec2 v_uv;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    v_uv = in_TEXCOORD0;
    v_ray = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
in highp vec2 v_uv;
in highp vec3 v_ray;
out lowp vec4 orvex_FragColor;
void main()
{
    highp float depth = texture(_CameraDepthTexture, v_uv).r;
    highp vec3 view = v_ray * (1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y));
    highp vec4 world = _CameraToWorld * vec4(view, 1.0);
    highp vec4 cascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) *
                         vec4(lessThan(vec4(view.z), _LightSplitsFar));
    highp vec4 coord = (_World2Shadow * world) * cascade.x + (_World2Shadow1 * world) * cascade.y +
                       (_World2Shadow2 * world) * cascade.z + (_World2Shadow3 * world) * cascade.w;
    highp vec2 texel = 1.0 / vec2(textureSize(_ShadowMapTexture, 0));
    highp float lit = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            lit += texture(_ShadowMapTexture, vec3(coord.xy + vec2(float(x), float(y)) * texel, coord.z));
    lit = dot(cascade, vec4(1.0)) > 0.0 ? lit / 25.0 : 1.0;
    orvex_FragColor = vec4(mix(_LightShadowData.x, 1.0, lit));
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
