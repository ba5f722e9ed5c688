# Shared by ./run.sh, ./test.sh and .ci/run: installs the Debian packages that
# are missing, then configures and builds one preset. Sourced, not run.

# One entry a need; "a|b" is satisfied by either package and installs the first.
# What building the game and playing it take:
TAVRELO_GAME_PACKAGES=(
    build-essential cmake ninja-build g++ pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libdeflate-dev
    nlohmann-json3-dev libpugixml-dev "default-jdk-headless|openjdk-17-jdk-headless" libgl1-mesa-dri
    librsvg2-bin sox libsox-fmt-mp3 lame festival festvox-us-slt-hts
    abcmidi fluidsynth timgm6mb-soundfont fonts-quicksand
)
# What the tests take besides: drawing without a display, the real program
# under a virtual display (xvfb-run wants xauth, which xvfb only recommends),
# and a speech recogniser that listens to the voices.
TAVRELO_TEST_PACKAGES=(
    libgtest-dev libegl1 libgles2 libegl-mesa0
    xvfb xauth xdotool x11-utils imagemagick pocketsphinx pocketsphinx-en-us
)
# What CI takes besides the tests: the format check, the bare Debian roots,
# and clang with its fuzzer runtime for the readers' fuzz targets.
TAVRELO_CI_PACKAGES=(
    clang-format debootstrap clang libclang-rt-14-dev
)

tavrelo_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# The first package of each need in the arguments that no installed package meets.
tavrelo_missing_packages() {
    local need alternative
    local -a alternatives
    for need in "$@"; do
        IFS='|' read -r -a alternatives <<<"$need"
        for alternative in "${alternatives[@]}"; do
            tavrelo_installed "$alternative" && continue 2
        done
        echo "${alternatives[0]}"
    done
}

# tavrelo_install_missing game|test|ci: installs what that use takes and is
# missing (test takes the game's packages too, ci the tests'). As root it
# installs them; otherwise through sudo, when sudo can ask for a password or
# needs none. Where neither works it says in one message what to run, and
# fails before trying anything.
tavrelo_install_missing() {
    local needs=("${TAVRELO_GAME_PACKAGES[@]}")
    case ${1:-game} in
        game) ;;
        test) needs+=("${TAVRELO_TEST_PACKAGES[@]}") ;;
        ci) needs+=("${TAVRELO_TEST_PACKAGES[@]}" "${TAVRELO_CI_PACKAGES[@]}") ;;
        *)
            echo "tavrelo_install_missing: no such use: $1" >&2
            return 2
            ;;
    esac
    local missing=()
    mapfile -t missing < <(tavrelo_missing_packages "${needs[@]}")
    [[ ${#missing[@]} -eq 0 ]] && return 0

    local install="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    local sudo=() instead=""
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            instead="There is no sudo here to install them. Install them as root:

    su -c '$install'"
        elif ! sudo -n true 2>/dev/null && ! (: </dev/tty) 2>/dev/null; then
            instead="sudo wants a password and there is no terminal to ask for it. Install them in a terminal:

    sudo sh -c '$install'"
        fi
        sudo=(sudo)
    fi
    if [[ -n $instead ]]; then
        echo "error: these Debian packages are missing: ${missing[*]}
$instead

then start $0 again." >&2
        return 1
    fi

    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# CMake's JNI search needs the JDK's home when no default-java link exists.
tavrelo_find_java_home() {
    if [[ -z ${JAVA_HOME:-} ]] && command -v javac >/dev/null; then
        local javac
        javac=$(readlink -f "$(command -v javac)")
        export JAVA_HOME=${javac%/bin/javac}
    fi
}

# tavrelo_build <preset> [target...]: configures once, then builds the targets
# named, or everything. A build folder configured before GoogleTest was
# installed is configured again when everything is asked for, so that the
# tests join it.
tavrelo_build() {
    local preset=$1
    shift
    tavrelo_find_java_home
    if [[ ! -f build/$preset/build.ninja ]] ||
        { [[ $# -eq 0 ]] && ! grep -q '^TAVRELO_TESTS:INTERNAL=ON$' "build/$preset/CMakeCache.txt"; }; then
        cmake --preset "$preset" || return 1
    fi
    local targets=()
    [[ $# -gt 0 ]] && targets=(--target "$@")
    cmake --build "build/$preset" -j "${TAVRELO_JOBS:-$(nproc)}" "${targets[@]}"
}
