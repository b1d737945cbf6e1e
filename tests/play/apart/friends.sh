#!/usr/bin/env bash
# Two players on one machine, the way the README has them: the stand-in started apart, then two games, each with the
# stand-in's settings and a data folder of its own, each playing a script. They become friends, talk both ways and
# fight a team fight together. Usage: friends.sh BIN_DIR OUT_DIR
set -uo pipefail
bin=$1 out=$2 scripts=$(cd "$(dirname "$0")/include" && pwd)
work=$(mktemp -d)
rm -rf "$out" && mkdir -p "$out"

"$bin/quorvel-standin" --data "$work/world" --settings "$work/settings.json" >/dev/null 2>"$out/standin.log" &
standin=$!
trap 'kill "$standin" 2>/dev/null; wait "$standin" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 600); do
    [[ -f $work/settings.json ]] && break
    kill -0 "$standin" 2>/dev/null || { cat "$out/standin.log"; exit 1; }
    sleep 0.1
done

play() {
    "$bin/quorvel" --headless --settings "$work/settings.json" --data "$work/$1" --script "$scripts/$1.play" \
        --out "$out/$1" >"$out/$1.log" 2>&1
}
play ada & ada=$!
play bea & bea=$!
wait "$ada"; ada_status=$?
wait "$bea"; bea_status=$?
for name in ada bea; do
    status_var=${name}_status
    if ((${!status_var} != 0)); then
        echo "--- $name failed; the end of its output:"
        tail -60 "$out/$name.log"
    fi
done
((ada_status == 0 && bea_status == 0))
