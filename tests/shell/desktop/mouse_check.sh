#!/usr/bin/env bash
# The desktop program under a virtual display, driven by a real mouse and
# keyboard: the splash gives way to the main screen, Play opens the level
# select, Home and a key go back. Which screen shows is told by the colour of
# the floor in the bottom-left corner: wood on the main screen, grass on the
# splash and the level select.
#
# usage: mouse_check.sh <path of the tavrelo program>
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick is missing.
set -u
program=$1
for tool in xvfb-run xdotool import convert; do
    command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

if [[ -z "${TAVRELO_IN_XVFB:-}" ]]; then
    TAVRELO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$program"
fi

# A real window on the virtual display, whatever driver the tests around it use.
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy "$program" >/dev/null 2>&1 &
game=$!
trap 'kill $game 2>/dev/null' EXIT

window=""
for _ in $(seq 300); do  # up to 30 s: the tests around it may load the machine
    window=$(xdotool search --name '^Tavrelo$' 2>/dev/null | head -1)
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "the game opened no window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

# The floor's colour at design point (20, 28): "wood" or "grass".
floor() {
    local rgb
    rgb=$(import -window root -crop 1x1+$((X + 20))+$((Y + 740)) -depth 8 txt:- 2>/dev/null |
          sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | tail -1)
    read -r r g b <<<"$rgb"
    if ((r > g + 20)); then echo wood; elif ((g > r + 20)); then echo grass; else echo "other($rgb)"; fi
}
# Waits up to $2 tenths of a second for floor $1; the bounds are there only
# to end a wait for a screen that never comes.
expect() {
    for _ in $(seq "$2"); do
        [[ "$(floor)" == "$1" ]] && return 0
        sleep 0.1
    done
    echo "expected $1 after $3, saw $(floor)"
    exit 1
}
click() { xdotool mousemove $((X + $1)) $((Y + 768 - $2)) click 1; }
# Clicks at design point ($1, $2) until floor $3 shows. A click that comes
# before the button has risen into place (later on a loaded machine) does
# nothing, and the next one tries again.
click_until() {
    for _ in $(seq 4); do
        click "$1" "$2"
        for _ in $(seq 200); do
            [[ "$(floor)" == "$3" ]] && return 0
            sleep 0.1
        done
    done
    echo "expected $3 after clicks at ($1, $2), saw $(floor)"
    exit 1
}

expect grass 300 "the start (splash)"
expect wood 600 "the splash"
sleep 2                    # Play rises into place, most times by now
click_until 549 249 grass  # Play
click 349 306              # Home
expect wood 300 "a click on Home"
sleep 2
click_until 549 249 grass  # Play again
xdotool key --window "$window" Escape
expect wood 300 "the Escape key on the level select"
echo "splash, main screen and level select answered the mouse and the keyboard"
