#!/usr/bin/env bash
# Sets everything up and starts the game.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/setup.sh" build
cd "$top/build/game"
exec ./zk4 "$@"
