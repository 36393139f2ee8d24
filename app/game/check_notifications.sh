#!/bin/sh
# A fresh device played for 5 s prints, at quit, one line per return reminder
# ("notification ID YYYY-MM-DDTHH:MM:SS"), each inside the default hours 8 to 22. Run under
# two time zones so that one of them is likely at night.
game=$1
for tz in UTC Asia/Tokyo; do
  d=$(mktemp -d)
  out=$(TZ=$tz "$game" --seconds 5 --data-dir "$d")
  r=$?
  rm -rf "$d"
  [ $r -eq 0 ] || { echo "exit $r under $tz"; exit 1; }
  lines=$(printf '%s\n' "$out" | grep '^notification ')
  n=$(printf '%s\n' "$lines" | grep -c '^notification ')
  [ "$n" -eq 3 ] || { echo "$n notification lines under $tz"; printf '%s\n' "$out" | tail -20; exit 1; }
  ids=$(printf '%s\n' "$lines" | awk '{print $2}' | sort | tr '\n' ' ')
  [ "$ids" = "1000 2000 3000 " ] || { echo "ids $ids under $tz"; exit 1; }
  printf '%s\n' "$lines" | awk '{ h = substr($3, 12, 2) + 0; if (h < 8 || h >= 22) { print "outside the hours: " $0; bad = 1 } } END { exit bad }' || exit 1
done
exit 0
