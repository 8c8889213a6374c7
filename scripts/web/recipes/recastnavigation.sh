# Recast and Detour, the navigation mesh builder and its queries.
recipe_version() { source_version recastnavigation; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source recastnavigation "$version")"
  emcmake cmake -S "$src" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CXX_FLAGS="-fexceptions" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
  cmake --build build -j "$jobs"
  cmake --install build
}
