# Protocol Buffers' lite runtime, all the table codec uses (the native protoc is not needed).
recipe_version() { source_version protobuf; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source protobuf "$version")"
  emcmake cmake -S "$src/cmake" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CXX_FLAGS="-fexceptions" -Dprotobuf_BUILD_TESTS=OFF -Dprotobuf_BUILD_PROTOC_BINARIES=OFF \
    -Dprotobuf_BUILD_LIBPROTOC=OFF -Dprotobuf_BUILD_SHARED_LIBS=OFF -Dprotobuf_WITH_ZLIB=OFF -Dprotobuf_INSTALL=ON
  cmake --build build -j "$jobs" --target libprotobuf-lite
  # Installing wants every target of the project; the lite library and its headers are all we take.
  mkdir -p "$prefix/lib" "$prefix/include"
  cp build/libprotobuf-lite.a "$prefix/lib/"
  (cd "$src/src" && find google \( -name '*.h' -o -name '*.inc' \) -exec cp --parents -t "$prefix/include" {} +)
}
