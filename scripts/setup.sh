#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. The only
# place that installs anything; quick when everything is already there.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine dependencies
  libsparsehash-dev libssl-dev
  # the scripting runtime's regular expressions
  libpcre2-dev
  # the web view's page scripts (built from the package's sources)
  duktape-dev
  liblz4-dev lzma-dev liblzma-dev zlib1g-dev
  # fuzzing (libFuzzer) and the thread-sanitizer build
  clang-14 libclang-rt-14-dev
  # HTTP transfers (platform/net)
  libcurl4-openssl-dev
  # property lists (platform/foundation)
  libplist-dev
  # the shell's graphics: EGL and OpenGL ES from Mesa, X11 windows, PNG screenshots
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libx11-dev libxext-dev libpng-dev xvfb
  # the shader text scanner and parser are generated; the shader baker checks GLSL ES
  flex bison glslang-tools
  # textures: image resizing (stb_image_resize) and the ASTC decoder
  libstb-dev libastcenc-dev
  # textures: JPEG files (PNG comes with the shell's screenshots above)
  libjpeg62-turbo-dev
  # the platform's system fonts: font lookup by family, and the fonts it finds
  libfontconfig-dev fonts-dejavu-core
  # time zones by name (platform/foundation's notifications): the zone database
  tzdata
  # the labels' fonts beyond DejaVu Sans (Latin, Cyrillic): Japanese
  # (VL PGothic, 8 MB) and Chinese and Korean (WenQuanYi Micro Hei, 5 MB)
  fonts-vlgothic fonts-wqy-microhei
  # dynamic fonts: glyph rasterisation
  libfreetype-dev
  # the physics kit's rigid-body library
  libbullet-dev
  libasound2-dev # the audio kit's output device (ALSA)
  # the table tool's JSON reader (tools/orvex-tables) and the JSON benchmark's baseline
  nlohmann-json3-dev
  # the ad library's VAST documents (XML)
  libexpat1-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
