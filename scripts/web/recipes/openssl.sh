# OpenSSL's libcrypto (and libssl) for a 32-bit target without assembly, threads or shared objects.
# The game asks for MD5, SHA-1 (PBKDF2 with HMAC), random bytes (the DRBG: AES and SHA-2) and Base64;
# the default provider links in every algorithm it offers, so the ones nothing here uses are left
# out of the build (a smaller page: the page's code is most of its download).
openssl_unused=(no-ec no-ec2m no-dh no-dsa no-sm2 no-sm3 no-sm4 no-des no-aria no-camellia no-chacha no-poly1305
  no-blake2 no-bf no-cast no-idea no-rc2 no-rc4 no-seed no-whirlpool no-md4 no-mdc2 no-rmd160 no-siv
  no-ocb no-scrypt no-siphash no-legacy no-gost no-cms no-ts no-ocsp no-ct no-srp no-cmp)
recipe_version() { source_version openssl; }
recipe_build() {
  local version="$1" prefix="$2" src
  src="$(fetch_source openssl "$version")"
  (cd "$src" && emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-ui-console \
    no-afalgeng no-async "${openssl_unused[@]}" --prefix="$prefix" --openssldir="$prefix/ssl" --libdir=lib \
    && sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile \
    && emmake make -j "$jobs" build_generated libcrypto.a libssl.a && emmake make install_dev)
}
