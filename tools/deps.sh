# Debian packages the build, the game and the tests need. Sourced by ./test and ./play.
# Whatever needs a new package adds it here.
WIGHTMOOR_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # command lines of the executables; PNG files (screenshots, and reading them back in tests)
  libcli11-dev libpng-dev
  # the reference broad phase (b2DynamicTree) of bench/physics_bench
  libbox2d-dev
  clang-14 libclang-rt-14-dev
  # window, rendering, text and input; xvfb and xauth run the real window in tests
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xauth
)

wightmoor_missing_packages() {
  local missing=()
  for p in "${WIGHTMOOR_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

wightmoor_install_deps() {
  local missing
  missing=$(wightmoor_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "error: packages are missing ($missing) and this is not root and sudo is not available" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}
