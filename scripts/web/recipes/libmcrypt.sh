# libmcrypt, only the tests' independent check of the record files' block cipher, with its
# algorithms compiled in (no module loading). Its configure cannot run a test program when cross
# compiling, so it is told that malloc(0) is sound rather than asking for its replacement.
recipe_version() { source_version libmcrypt; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source libmcrypt "$version")"
  (cd "$src" && ac_cv_func_malloc_0_nonnull=yes ac_cv_func_realloc_0_nonnull=yes emconfigure ./configure \
    --prefix="$prefix" --disable-shared --enable-static --disable-dynamic-loading --host=i686-pc-linux-gnu \
    && emmake make -j "$jobs" -C modules && emmake make -j "$jobs" -C lib \
    && emmake make -C lib install && emmake make -C include install)
}
