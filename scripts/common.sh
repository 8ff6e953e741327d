# Shared by scripts/play, scripts/test and scripts/bench: installs what is missing, then configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

ensure_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    if [[ ${#missing[@]} -gt 0 ]]; then
        if [[ $(id -u) -eq 0 ]]; then
            echo "Installing: ${missing[*]}"
            apt-get update -qq
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
        else
            echo "Missing Debian packages. Install them with:"
            echo "  sudo apt-get install -y ${missing[*]}"
            exit 1
        fi
    fi
    ensure_german_locale
}

# A test checks that reading numbers ignores the locale, under a German one: generate it.
ensure_german_locale() {
    locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' && return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Generating the locale de_DE.UTF-8"
        if grep -q '^# *de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
            sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        elif ! grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
            echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
        fi
        locale-gen >/dev/null
    else
        echo "Missing the locale de_DE.UTF-8. Generate it with:"
        echo "  sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && sudo locale-gen"
        exit 1
    fi
}

# build <preset>: configure once, then build with every core.
build() {
    local preset="$1"
    if [[ ! -f "$ROOT/build/$preset/build.ninja" ]]; then
        local extra=()
        # Line tables only: full debug info makes a build tree five times larger.
        if [[ "${GAME_LINE_DEBUG_INFO:-0}" == 1 ]]; then
            extra+=(-DCMAKE_CXX_FLAGS_DEBUG=-g1 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
        fi
        cmake --preset "$preset" "${extra[@]}" >/dev/null
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
}
