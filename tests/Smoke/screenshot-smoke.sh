#!/usr/bin/env bash
# Runs the built program as a user starts it, once as a first start (a fresh home) and once as
# a later start (a home whose user has seen the introduction): each run takes a screenshot of
# the window once the launch has settled and exits. Fails, saying why, when a run does not end
# with status 0 or leaves no picture, or a picture too small to show a screen.
#
#   screenshot-smoke.sh <path of the wheelwise program>
#
# With WHEELWISE_SCREENSHOT_DIR set, the pictures are kept there as smoke-first-start.png and
# smoke-later-start.png.
set -uo pipefail

program=${1:-}
if [[ -z "$program" || ! -x "$program" ]]; then
    echo "screenshot-smoke: no runnable program given (got '${program}')" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wheelwise-smoke-XXXXXX") || {
    echo "screenshot-smoke: cannot make a temporary folder" >&2
    exit 2
}
trap 'rm -rf "$work"' EXIT

# A PNG of a phone-sized window with text and colour on it is tens of kilobytes; an empty or
# single-colour frame compresses to far less.
minimum_bytes=8000
failures=0

run_start() {
    local name=$1 onboarded=$2
    local root="$work/$name"
    local home="$root/home" group="$root/group" cloud="$root/cloud"
    local picture="$root/out.png" log="$root/log.txt"
    mkdir -p "$home" "$group"

    if [[ "$onboarded" == yes ]]; then
        local preferences="$home/Library/Preferences"
        mkdir -p "$preferences"
        local data
        data=$(printf '%s' '{"hasCompletedOnboarding":true}' | base64 | tr -d '\n')
        printf '{"com.larkfen.wheelwise.preference":{"data":"%s"}}\n' "$data" \
            >"$preferences/com.larkfen.zerezozu.json"
    fi

    WHEELWISE_HOME="$home" WHEELWISE_APP_GROUP="$group" WHEELWISE_CLOUD="$cloud" \
        QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
        "$program" --screenshot "$picture" >"$log" 2>&1
    local status=$?

    if [[ $status -ne 0 ]]; then
        echo "screenshot-smoke: the $name run ended with status $status; its output:" >&2
        sed 's/^/    /' "$log" >&2
        failures=$((failures + 1))
        return
    fi
    if [[ ! -f "$picture" ]]; then
        echo "screenshot-smoke: the $name run exited 0 but wrote no picture at $picture" >&2
        sed 's/^/    /' "$log" >&2
        failures=$((failures + 1))
        return
    fi
    local signature size
    signature=$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')
    size=$(stat -c %s "$picture")
    if [[ "$signature" != 89504e470d0a1a0a ]]; then
        echo "screenshot-smoke: the $name run's picture is not a PNG (starts with $signature)" >&2
        failures=$((failures + 1))
        return
    fi
    if ((size < minimum_bytes)); then
        echo "screenshot-smoke: the $name run's picture is only $size bytes (at least" \
            "$minimum_bytes expected): the window looks empty" >&2
        failures=$((failures + 1))
        return
    fi
    if [[ -n "${WHEELWISE_SCREENSHOT_DIR:-}" ]]; then
        mkdir -p "$WHEELWISE_SCREENSHOT_DIR"
        cp "$picture" "$WHEELWISE_SCREENSHOT_DIR/smoke-$name.png"
    fi
    echo "screenshot-smoke: $name: $size bytes"
}

run_start first-start no
run_start later-start yes

if ((failures > 0)); then
    echo "screenshot-smoke: $failures of 2 runs failed" >&2
    exit 1
fi
echo "screenshot-smoke: both runs wrote their screenshots"
