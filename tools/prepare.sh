# Shared by ./run.sh, ./test.sh and .ci/run: installs the Debian packages that
# are missing, then configures and builds one preset. Sourced, not run.

# One entry a need; "a|b" is satisfied by either package and installs the first.
TAVRELO_PACKAGES=(
    build-essential cmake ninja-build g++ pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libdeflate-dev
    nlohmann-json3-dev libpugixml-dev "default-jdk|openjdk-17-jdk" libgtest-dev
    librsvg2-bin sox libsox-fmt-mp3 lame festival festvox-us-slt-hts
    abcmidi fluidsynth timgm6mb-soundfont fonts-quicksand
    pocketsphinx pocketsphinx-en-us
    xvfb xdotool x11-utils imagemagick libegl1 libgles2 libegl-mesa0 libgl1-mesa-dri clang-format
    clang libclang-rt-14-dev
)

tavrelo_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

tavrelo_install_missing() {
    local missing=() need alternative found
    for need in "${TAVRELO_PACKAGES[@]}"; do
        found=""
        IFS='|' read -r -a alternatives <<<"$need"
        for alternative in "${alternatives[@]}"; do
            if tavrelo_installed "$alternative"; then
                found=yes
                break
            fi
        done
        [[ -n $found ]] || missing+=("${alternatives[0]}")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# CMake's JNI search needs the JDK's home when no default-java link exists.
tavrelo_find_java_home() {
    if [[ -z ${JAVA_HOME:-} ]] && command -v javac >/dev/null; then
        local javac
        javac=$(readlink -f "$(command -v javac)")
        export JAVA_HOME=${javac%/bin/javac}
    fi
}

# tavrelo_build <preset>: configures once, then builds everything.
tavrelo_build() {
    local preset=$1
    tavrelo_find_java_home
    if [[ ! -f build/$preset/build.ninja ]]; then
        cmake --preset "$preset" || return 1
    fi
    cmake --build "build/$preset" -j "${TAVRELO_JOBS:-$(nproc)}"
}
