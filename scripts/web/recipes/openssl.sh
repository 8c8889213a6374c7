# OpenSSL's libcrypto (and libssl) for a 32-bit target without assembly, threads or shared objects.
recipe_version() { source_version openssl; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source openssl "$version")"
  (cd "$src" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-ui-console \
    no-afalgeng no-async --prefix="$prefix" --openssldir="$prefix/ssl" --libdir=lib \
    && sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile \
    && emmake make -j "$jobs" build_generated libcrypto.a libssl.a && emmake make install_dev)
}
