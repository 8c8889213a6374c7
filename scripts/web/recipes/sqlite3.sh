# SQLite as one amalgamation file (made by its own build with tclsh), without threads: the page has one.
recipe_version() { source_version sqlite3; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source sqlite3 "$version")"
  mkdir native && (cd native && CC="${NATIVE_CC:-clang-19}" "../$src/configure" --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c native/sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp native/sqlite3.h "$prefix/include/"
  [ -f "$src/src/sqlite3ext.h" ] && cp "$src/src/sqlite3ext.h" "$prefix/include/" || true
}
