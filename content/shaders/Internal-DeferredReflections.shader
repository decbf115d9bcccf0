// The deferred shading path's reflections. Pass 0 draws the sky's and each
// probe's reflection into the reflections buffer, tinted by the G-buffer's
// specular colour (1) at a sharpness from its smoothness, on the surfaces
// inside the probe's box, over what earlier probes left; pass 1 multiplies
// that buffer into the emission buffer (3), which keeps 2^-x of the light.
Shader "Hidden/Internal-DeferredReflections" {
SubShader {
  Pass {
    ZWrite Off
    Blend SrcAlpha OneMinusSrcAlpha
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ScreenParams;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp vec4 orvex_SpecCube0_BoxMin;
uniform highp vec4 orvex_SpecCube0_BoxMax;
uniform highp vec4 orvex_SpecCube0_HDR;
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraGBufferTexture1;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp samplerCube orvex_SpecCube0;
#ifdef VERTEX
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 v_ray;
void main()
{
    gl_Position = glstate_matrix_mvp * in_POSITION0;
    // The sky and a probe seen from inside come as a quad whose normals are
    // the rays; a probe's box as a mesh.
    highp vec3 corner = (glstate_matrix_modelview0 * in_POSITION0).xyz;
    v_ray = dot(in_NORMAL0, in_NORMAL0) > 0.0 ? in_NORMAL0 : corner;
}
#endif
#ifdef FRAGMENT
in highp vec3 v_ray;
out highp vec4 orvex_FragColor;
void main()
{
    highp vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    highp float depth = texture(_CameraDepthTexture, uv).r;
    highp float eyeDepth = 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
    highp vec3 forwardRay = vec3(v_ray.xy, abs(v_ray.z));
    highp vec3 world = (_CameraToWorld * vec4(forwardRay * (eyeDepth / max(forwardRay.z, 0.00001)), 1.0)).xyz;
    // Only surfaces inside the probe's box take its reflection.
    highp vec3 inside = step(orvex_SpecCube0_BoxMin.xyz, world) * step(world, orvex_SpecCube0_BoxMax.xyz);
    highp float weight = inside.x * inside.y * inside.z;
    highp vec4 specular = texture(_CameraGBufferTexture1, uv);
    highp vec3 normal = normalize(texture(_CameraGBufferTexture2, uv).xyz * 2.0 - 1.0);
    highp vec3 direction = reflect(normalize(world - _WorldSpaceCameraPos.xyz), normal);
    highp float level = (1.0 - specular.a) * 6.0;
    highp vec4 probe = textureLod(orvex_SpecCube0, direction, level);
    // The cube's HDR decode: x scales, y raises alpha's share.
    highp vec3 colour = orvex_SpecCube0_HDR.x * pow(max(probe.a, 0.0001), orvex_SpecCube0_HDR.y) * probe.rgb;
    orvex_FragColor = vec4(colour * specular.rgb, 1.0) * weight;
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
    Blend DstColor Zero
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ScreenParams;
uniform highp sampler2D _CameraReflectionsTexture;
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
    highp vec3 reflection = texture(_CameraReflectionsTexture, gl_FragCoord.xy / _ScreenParams.xy).rgb;
    // The emission buffer keeps 2^-x of the light: the reflection is
    // multiplied in as 2^-reflection.
    orvex_FragColor = vec4(exp2(-reflection), 1.0);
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
