#!/usr/bin/env bash
# Draws the guide's picture of the wall clock against the time value across one spring and one
# autumn change of the clocks in Central Europe (2024), with where MakeTime puts each wall-clock
# time of those mornings. Everything plotted is the chronomark command's own output.
#
#   scripts/daylight_saving_picture.sh [COMMAND] [OUTPUT]
#   COMMAND  the chronomark command (default: build/native/chronomark)
#   OUTPUT   the SVG file (default: docs/daylight_saving.svg)
#
# Needs gnuplot (gnuplot-nox, installed by scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build/native/chronomark}
output=${2:-docs/daylight_saving.svg}
tz='CET-1CEST,M3.5.0,M10.5.0/3'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One morning: MONTH and DAY of 2024, the UTC instant of the change and the hours from local
# midnight to it.
morning() {
  local name=$1 month=$2 day=$3 change=$4 hours=$5
  local first=$((change - hours * 3600)) last=$((change + 2 * 3600)) t
  # The wall clock at every 5 minutes of time from midnight to two hours after the change.
  for ((t = first; t <= last; t += 300)); do echo "TimeDigits($t)"; done >"$work/$name.in"
  "$command" --tz "$tz" <"$work/$name.in" |
    paste -d' ' <(seq "$first" 300 "$last") - | tr -d '"' |
    awk '{ clock = substr($2, 1, 2) + substr($2, 3, 2) / 60
           # a blank line where the clock jumps, so that the line breaks there
           if (NR > 1 && (clock - last < 0 || clock - last > 0.1)) print ""
           print $1, clock; last = clock }' >"$work/$name.clock"
  # MakeTime of every quarter hour of the wall clock from 00:00 to 04:00 that day.
  local h m
  for ((h = 0; h <= 4; ++h)); do
    for m in 0 15 30 45; do
      if ((h < 4 || m == 0)); then echo "$h $m"; fi
    done
  done >"$work/$name.times"
  while read -r h m; do echo "MakeTime(2024, $month, $day, $h, $m, 0)"; done \
    <"$work/$name.times" >"$work/$name.make.in"
  "$command" --tz "$tz" <"$work/$name.make.in" | paste -d' ' - "$work/$name.times" |
    awk '{ print $1, $2 + $3 / 60 }' >"$work/$name.make"
}

# The instants of the changes come from the command's report of the zone.
changes=$("$command" --tz "$tz" --zone 2024 | sed -n 's/.* at time value \([0-9]*\),.*/\1/p')
spring=$(sed -n 1p <<<"$changes")
autumn=$(sed -n 2p <<<"$changes")
morning spring 3 31 "$spring" 2
morning autumn 10 27 "$autumn" 3

gnuplot <<GNUPLOT
set terminal svg size 960,460 font "sans,13" background "white"
set output "$output"
set multiplot layout 1,2 title "Central Europe (TZ=$tz), 2024"
set xdata time
set timefmt "%s"
set format x "%H:%M"
# A label every hour, a grid line every half hour: the labels never run into each other.
set xtics 3600
set mxtics 2
set xlabel "time value (shown as UTC)"
set ylabel "wall clock (hours)"
set ytics 1
set yrange [-0.25:5.25]
set grid xtics mxtics ytics
# One legend for both panels, below them: it covers none of the lines and points it explains.
set bmargin 6
set key at screen 0.5, screen 0.02 center bottom vertical Left reverse spacing 1.1
set title "31 March: 02:00-02:59 is skipped"
plot "$work/spring.clock" using 1:2 with lines lw 2 lc rgb "#1f5fa8" title "wall clock of the time value", \
     "$work/spring.make" using 1:2 with points pt 7 ps 0.8 lc rgb "#c0392b" title "where MakeTime(wall clock) lands"
unset key
set title "27 October: 02:00-02:59 occurs twice"
plot "$work/autumn.clock" using 1:2 with lines lw 2 lc rgb "#1f5fa8" notitle, \
     "$work/autumn.make" using 1:2 with points pt 7 ps 0.8 lc rgb "#c0392b" notitle
unset multiplot
GNUPLOT
echo "wrote $output"
