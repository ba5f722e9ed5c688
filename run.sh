#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prepare.sh
tavrelo_install_missing
tavrelo_build release
exec build/release/tavrelo "$@"
