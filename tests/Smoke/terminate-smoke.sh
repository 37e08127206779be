#!/usr/bin/env bash
# Ends the running program as a session or a terminal does, with SIGTERM and with SIGINT, just
# after a change of the user data (a widget link that selects another decision), and checks that
# it ended the way closing its window does: status 0, and the change in the store file.
#
#   terminate-smoke.sh <path of the wheelwise program>
set -uo pipefail

program=${1:-}
if [[ -z "$program" || ! -x "$program" ]]; then
    echo "terminate-smoke: no runnable program given (got '${program}')" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wheelwise-terminate-XXXXXX") || exit 2
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

first=5B0C2F2E-1D7A-4C33-9E0B-7A1F3D2C4B5A
second=0E4D7C1B-8A9F-4E2D-B3C5-6F7A8B9C0D1E
failures=0

run_case() {
    local signal=$1
    local home="$work/$signal/home" group="$work/$signal/group" cloud="$work/$signal/cloud"
    local log="$work/$signal/log.txt"
    mkdir -p "$home/Documents" "$home/Library/Preferences" "$group"
    local data
    data=$(printf '%s' '{"hasCompletedOnboarding":true}' | base64 | tr -d '\n')
    printf '{"com.larkfen.wheelwise.preference":{"data":"%s"}}\n' "$data" \
        >"$home/Library/Preferences/com.larkfen.zerezozu.json"
    local store="$home/Documents/WheelwiseSession.plist"
    printf '{"zerezozuList":[{"id":"%s","name":"Lunch","options":[{"id":"a1","name":"Noodles"},{"id":"a2","name":"Rice"}]},{"id":"%s","name":"Weekend","options":[{"id":"b1","name":"Hike"},{"id":"b2","name":"Read"}]}],"selectedZerezozuID":"%s"}\n' \
        "$first" "$second" "$first" >"$store"

    export WHEELWISE_HOME="$home" WHEELWISE_APP_GROUP="$group" WHEELWISE_CLOUD="$cloud"
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
    "$program" >"$log" 2>&1 &
    pid=$!

    # Up once the main screens show.
    local waited=0
    until grep -q "App phase: .* -> main" "$log"; do
        if ! kill -0 "$pid" 2>/dev/null || ((waited >= 300)); then
            echo "terminate-smoke: $signal: the program did not reach its main screens" >&2
            sed 's/^/    /' "$log" >&2
            failures=$((failures + 1))
            return
        fi
        sleep 0.1
        waited=$((waited + 1))
    done

    # The change: a later start hands the widget link over; the running program selects the
    # other decision and writes the store. The signal follows at once.
    "$program" "wheelwise://open?source=widget&id=$second" >>"$log" 2>&1
    waited=0
    until grep -q "Open url with AppURLHandler" "$log" || ((waited >= 100)); do
        sleep 0.05
        waited=$((waited + 1))
    done
    kill "-$signal" "$pid"
    wait "$pid"
    local status=$?
    pid=""

    if ((status != 0)); then
        echo "terminate-smoke: $signal: the program ended with status $status (0 expected)" >&2
        sed 's/^/    /' "$log" >&2
        failures=$((failures + 1))
        return
    fi
    if ! grep -q "\"selectedZerezozuID\":\"$second\"" "$store"; then
        echo "terminate-smoke: $signal: the store file lost the change:" >&2
        sed 's/^/    /' "$store" >&2
        failures=$((failures + 1))
        return
    fi
    echo "terminate-smoke: $signal: ended with status 0, the change on disk"
}

run_case TERM
run_case INT

if ((failures > 0)); then
    exit 1
fi
