#!/usr/bin/env bash
# The long forms of the endurance tests, with their figures. Usage: tools/soak.sh BUILD_DIR
set -eu
build=$(realpath "$1")
cd "$(dirname "$0")/.."
# Saving survives SIGKILL: 2000 kills, half of them aimed at a save.
"$build/brackle-kill-while-saving" "$build/brackle-headless" data 2000 1200
# Two games saving side by side while a reader checks every read, then 1000 kills of both.
"$build/brackle-kill-while-saving" "$build/brackle-headless" data 1000 1200 --games 2
