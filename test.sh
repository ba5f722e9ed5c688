#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests. Arguments go to ctest,
# e.g. ./test.sh -L garden, ./test.sh -R Scheduler.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prepare.sh
tavrelo_install_missing test
tavrelo_build release
# The tests draw off screen; they never need a display.
export SDL_VIDEODRIVER=offscreen
ctest --test-dir build/release --output-on-failure -j "${TAVRELO_JOBS:-$(nproc)}" "$@"
