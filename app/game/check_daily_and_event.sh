#!/bin/sh
# After the first-catch run (the player at the daily quests' level): a tap on the HUD's
# daily quests button opens their window and Escape closes it. Then, with an event written
# into the data directory to start 8 seconds after launch (open from level 1), its intro
# opens once it starts; the back key leaves it open, and a tap on its button closes it.
#   check_daily_and_event.sh GAME DATA_DIR FIRST_CATCH_SCRIPT DAILY_SCRIPT EVENT_SCRIPT
set -eu
game=$1
dir=$2
first=$3
daily=$4
event=$5
rm -rf "$dir" "$dir-event" "$dir-back"
mkdir -p "$dir"
"$game" --seconds 120 --seed 0 --data-dir "$dir" --log-level none --input "$first" >/dev/null
cp -r "$dir" "$dir-event"

out=$("$game" --seconds 14 --seed 0 --data-dir "$dir" --log-level none --input "$daily")
windows=$(printf '%s\n' "$out" | grep '^window .*DailyQuestsWindow$' || true)
echo "$windows"
expected='window open DailyQuestsWindow
window closed DailyQuestsWindow'
[ "$windows" = "$expected" ] || { echo "unexpected daily quests windows; expected:"; echo "$expected"; exit 1; }

# The event's file is written from the clock: shown now, started 8 s after launch.
write_event() {
    now=$(date +%s)
    printf '{"schedule":[{"id":1,"show_time":%s,"stime":%s,"etime":%s,"event":1,"need_lvl":1}]}\n' \
        "$now" $((now + 8)) $((now + 3600)) > "$1/events_data.json"
}
intro() { printf '%s\n' "$1" | grep '^window .*ZodUzEdevaEventWindow$' || true; }

# Up to just before the tap: opened at the start, still open after the back key.
cp -r "$dir-event" "$dir-back"
write_event "$dir-back"
windows=$(intro "$("$game" --seconds 13.5 --seed 0 --data-dir "$dir-back" --log-level none --input "$event")")
echo "$windows"
[ "$windows" = 'window open ZodUzEdevaEventWindow' ] || { echo "the intro did not open, or the back key closed it"; exit 1; }

# The whole script: the tap on its button closes it.
write_event "$dir-event"
windows=$(intro "$("$game" --seconds 18 --seed 0 --data-dir "$dir-event" --log-level none --input "$event")")
echo "$windows"
expected='window open ZodUzEdevaEventWindow
window closed ZodUzEdevaEventWindow'
[ "$windows" = "$expected" ] || { echo "unexpected intro windows; expected:"; echo "$expected"; exit 1; }
rm -rf "$dir-back" "$dir-event"
