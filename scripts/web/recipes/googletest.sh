# GoogleTest and GoogleMock from the sources Debian installs in /usr/src/googletest.
recipe_version() { dpkg-query -W -f='${Version}' googletest; }
recipe_build() {
  local prefix="$2"
  emcmake cmake -S /usr/src/googletest -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_CXX_FLAGS="-fexceptions" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
  cmake --build build -j "$jobs"
  cmake --install build
}
