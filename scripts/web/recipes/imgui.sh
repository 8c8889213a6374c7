# Dear ImGui with the backends the renderer uses: SDL2, and OpenGL 3 in its ES 3 form (WebGL 2);
# without IMGUI_IMPL_OPENGL_ES3 the backend assumes WebGL 1 under emscripten.
deps=(libsdl2)
recipe_version() { source_version imgui; }
recipe_build() {
  local version="$1" prefix="$2" src sdl="${prefix_of[libsdl2]}"
  src="$(fetch_source imgui "$version")"
  mkdir -p "$prefix/include/imgui/backends" "$prefix/lib"
  local objects=()
  for f in imgui imgui_demo imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    o="$(basename "$f").o"
    em++ -O2 -fexceptions -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$sdl/include/SDL2" -c "$src/$f.cpp" -o "$o" &
    objects+=("$o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$src"/*.h "$src/misc/cpp/imgui_stdlib.h" "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
}
