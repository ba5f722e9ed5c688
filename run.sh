#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game and starts it.
# Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/prepare.sh
tavrelo_install_missing game
tavrelo_build release tavrelo
exec build/release/tavrelo "$@"
