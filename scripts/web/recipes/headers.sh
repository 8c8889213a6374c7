# The header-only libraries, from the machine's own Debian -dev packages (they are the same for every
# target), and stb's image reader, image writer and font reader compiled from Debian's headers, as
# Debian's libstb carries them.
recipe_version() { installed_versions libglm-dev nlohmann-json3-dev libcli11-dev libtweeny-dev libstb-dev libgl-dev | md5sum | cut -c1-8; }
recipe_build() {
  local prefix="$2"
  installed_versions libglm-dev nlohmann-json3-dev libcli11-dev libtweeny-dev libstb-dev libgl-dev
  mkdir -p "$prefix/include/GL" "$prefix/lib/pkgconfig"
  cp -a /usr/include/glm /usr/include/nlohmann /usr/include/CLI /usr/include/tweeny /usr/include/stb "$prefix/include/"
  # The OpenGL prototypes and types the renderer names (entry points come from SDL at run time).
  cp -a /usr/include/GL/glcorearb.h "$prefix/include/GL/"
  cat >stb.c <<'C'
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
C
  emcc -O2 -I"$prefix/include" -c stb.c -o stb.o
  emar rcs "$prefix/lib/libstb.a" stb.o
  cat >"$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: stb's image and font readers and image writer
Version: $(dpkg-query -W -f='${Version}' libstb-dev)
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include
PC
}
