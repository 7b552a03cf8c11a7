# Shared by scripts/run and scripts/test: install what is missing, configure and build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
# Compilations are cached by their paths relative to the checkout, so a fresh clone reuses them.
export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1

# Debian packages the build, the dictionary data, the desktop program, its installed files (icons,
# manual pages, the Debian package) and the tests (which run the desktop program under a virtual
# display, check the installed files and run the job script on a one-node Slurm cluster) need.
# libraptor2-dev depends on the GnuTLS flavour of libcurl's headers, which cannot be installed beside
# the OpenSSL one; the core takes only the headers and loads libcurl.so.4 (libcurl4) when it first
# needs it.
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config python3
  wordnet-base hunspell-en-us
  libcurl4 libcurl4-gnutls-dev libutf8proc-dev libraptor2-dev raptor2-utils
  libpoppler-cpp-dev poppler-utils libzip-dev zip libxml2-dev nlohmann-json3-dev
  libxgboost-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql sqlite3 postgresql postgresql-contrib
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev
  xvfb xauth xdotool
  slurmctld slurmd slurm-client munge
  librsvg2-bin desktop-file-utils appstream shared-mime-info groff-base man-db dpkg-dev
)

ensure_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

configure() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}
