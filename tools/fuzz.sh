#!/usr/bin/env bash
# Builds the fuzz targets of the readers (preset fuzz) and runs each for a
# while over its corpus:
#
#   tools/fuzz.sh [seconds a target, default 60] [target...]
#
# A target's corpus starts from its hand-made seeds (tests/fuzz/seeds/<target>,
# with the words of its format in <target>.dict beside them, if there is one)
# and the game's own built assets of its kind (build/release/assets, built
# first if missing); what the fuzzer adds is kept in build/fuzz/corpus/<target>
# for the next run. A crash, a hang, a leak, a sanitizer report or an
# allocation above the target's limit fails the run, and the input is left in
# build/fuzz/findings/. Exits non-zero if any target failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true

# target: asset extension, longest input, largest single allocation (MB).
# Each allocation limit sits above the most the reader may take for a file
# within its limits, and far below what a hostile header could ask for.
declare -A kind=(
    # Rows of the largest picture allowed, 2048 x 2048 RGBA (16 MB); the
    # game's largest is 1024 x 768 in 125 KB.
    [pictures]="png 262144 20"
    # Descriptions are refused above 64 KB; the game's are at most 1.4 KB.
    [particles]="plist 70000 4"
    # Skeleton data is refused above 1 MB; the game's is at most 14 KB.
    [skeletons]="json 1100000 8"
    # Atlases are refused above 256 KB; the game's are at most 2.1 KB.
    [atlases]="atlas 270000 4"
    # The settings file is refused above 64 KB; the game writes some 30 bytes.
    [settings]="none 70000 4"
    # Only the headers are read; the game's sounds are up to 1.3 MB.
    [sounds]="mp3 65536 4"
    # A Java answer: "YES", or a number of pixels.
    [java_answers]="none 4096 1"
)
# The whole process, sanitizers' own memory included.
rss_limit_mb=1024

targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(pictures particles skeletons atlases settings sounds java_answers)

source tools/prepare.sh
tavrelo_install_missing ci || exit 1
tavrelo_find_java_home
if [[ ! -f build/fuzz/build.ninja ]]; then
    cmake --preset fuzz || exit 1
fi
cmake --build build/fuzz -j "${TAVRELO_JOBS:-2}" || exit 1
if [[ ! -d build/release/assets ]] || [[ -z $(ls -A build/release/assets 2>/dev/null) ]]; then
    tavrelo_build release || exit 1
fi

failed=()
for target in "${targets[@]}"; do
    if [[ -z ${kind[$target]:-} ]]; then
        echo "unknown fuzz target: $target" >&2
        failed+=("$target")
        continue
    fi
    read -r extension max_len malloc_limit_mb <<<"${kind[$target]}"
    corpus=build/fuzz/corpus/$target
    assets=build/fuzz/assets/$target
    mkdir -p "$corpus" "$assets" build/fuzz/findings
    if [[ $extension != none ]]; then
        find build/release/assets -maxdepth 1 -name "*.$extension" -exec ln -sf "$root/{}" "$assets/" \;
    fi
    dictionary=()
    [[ -f tests/fuzz/seeds/$target.dict ]] && dictionary=(-dict="tests/fuzz/seeds/$target.dict")
    echo "=== fuzz_$target for $seconds s"
    if ! build/fuzz/fuzz_"$target" "$corpus" tests/fuzz/seeds/"$target" "$assets" "${dictionary[@]}" \
        -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
        -rss_limit_mb="$rss_limit_mb" -malloc_limit_mb="$malloc_limit_mb" \
        -artifact_prefix="build/fuzz/findings/$target-" -print_final_stats=1 ${TAVRELO_FUZZ_OPTIONS:-}; then
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    exit 1
fi
