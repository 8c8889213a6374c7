# SDL2 with its emscripten video (WebGL through its OpenGL ES context), static, no threads.
recipe_version() { source_version libsdl2; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source libsdl2 "$version")"
  emcmake cmake -S "$src" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  cmake --build build -j "$jobs"
  cmake --install build
}
