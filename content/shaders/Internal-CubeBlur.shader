// Blurs one mip level (_Level) of a cube texture into a face of the next
// level: a Gaussian over (2 _Radius + 1)^2 samples spaced by the target
// level's texel (_Texel, in units of a face's width) times _Scale, taken in
// the plane of the face, so that samples past an edge read the neighbouring
// face. The quad's texture coordinates are the face's directions.
Shader "Hidden/CubeBlur" {
Properties {
  _MainTex ("Cube", Cube) = "" {}
  _Level ("Level", Float) = 0
  _Texel ("Texel", Float) = 0.5
  _Scale ("Scale", Float) = 1
  _Radius ("Radius", Float) = 3
}
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " {
        "#version 300 es
uniform highp mat4 glstate_matrix_mvp;
uniform highp samplerCube _MainTex;
uniform highp float _Level;
uniform highp float _Texel;
uniform highp float _Scale;
uniform highp float _Radius;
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
out highp vec4 orvex_FragColor;
void main()
{
    highp vec3 extent = abs(v_direction);
    highp float major = max(extent.x, max(extent.y, extent.z));
    highp vec3 onFace = v_direction / major;
    // The two axes across the face the direction points at.
    highp vec3 across = extent.x >= major ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    highp vec3 along = extent.y >= major ? vec3(0.0, 0.0, 1.0) : vec3(0.0, 1.0, 0.0);
    // Face coordinates run from -1 to 1: a texel is twice its share of the width.
    highp float step = 2.0 * _Texel * _Scale;
    int radius = int(_Radius);
    highp float spread = max(_Radius * 0.5, 0.5);
    highp vec4 sum = vec4(0.0);
    highp float total = 0.0;
    for (int j = -radius; j <= radius; ++j)
    {
        for (int i = -radius; i <= radius; ++i)
        {
            highp float weight = exp(-float(i * i + j * j) / (2.0 * spread * spread));
            highp vec3 direction = onFace + (float(i) * across + float(j) * along) * step;
            sum += weight * textureLod(_MainTex, direction, _Level);
            total += weight;
        }
    }
    orvex_FragColor = sum / total;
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
