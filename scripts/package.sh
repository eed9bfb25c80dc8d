#!/usr/bin/env bash
# Builds the Debian package of hashdemo, build-package/hashdemo_VERSION_ARCH.deb:
# the program (optimised, built with Debian's hardening flags, stripped), its
# man pages (English and Hungarian) and the explanations for learners, with
# the copyright and changelog that a package carries.
# Then checks it with lintian and fails on any error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package

build=build-package
# The tree the package holds, where dpkg-shlibdeps looks for it.
root=$build/debian/hashdemo
# Debian's own build flags with all the hardening; CMake reads CXXFLAGS and
# LDFLAGS from the environment at the first configure, so the build starts
# afresh.
rm -rf "$build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"
DESTDIR="$PWD/$root" cmake --install "$build" --strip >/dev/null
# As Debian's packaging tools strip: the compiler's notes go too.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/hashdemo"

version=$("$build/hashdemo" --version | cut -d' ' -f2)
architecture=$(dpkg --print-architecture)
doc=$root/usr/share/doc/hashdemo
install -d -m 755 "$doc"
# The copyright file gives the licence of LICENSE word for word.
diff <(sed -n '/^Permission/,$p' LICENSE) \
  <(sed -n '/^ Permission/,$p' packaging/deb/copyright | sed -e 's/^ //' -e 's/^\.$//') ||
  { echo "packaging/deb/copyright does not give LICENSE's text" >&2; exit 1; }
install -m 644 packaging/deb/copyright "$doc/copyright"
gzip -9n -c packaging/deb/changelog >"$doc/changelog.gz"
gzip -9n "$root/usr/share/man/man1/hashdemo.1" "$root/usr/share/man/hu/man1/hashdemo.1"

# The shared libraries the program needs, as dpkg-shlibdeps finds them (it
# reads a debian/control, and takes a folder with a DEBIAN in it for the
# package's tree).
install -d -m 755 "$root/DEBIAN"
printf 'Source: hashdemo\n\nPackage: hashdemo\nArchitecture: any\n' >"$build/debian/control"
depends=$(cd "$build" && dpkg-shlibdeps -O debian/hashdemo/usr/bin/hashdemo |
  sed -n 's/^shlibs:Depends=//p')

size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCHITECTURE@/$architecture/" \
  -e "s/@INSTALLED_SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  packaging/deb/control.in >"$root/DEBIAN/control"
(cd "$root" && find usr -type f -exec md5sum {} + | sort -k 2) >"$root/DEBIAN/md5sums"
find "$root" -type d -exec chmod 755 {} +
find "$root" -type f -exec chmod 644 {} +
chmod 755 "$root/usr/bin/hashdemo"

package=$build/hashdemo_${version}_${architecture}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "built $package"
lintian --fail-on error "$package"
echo "lintian: no errors"
