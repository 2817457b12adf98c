# The frame-time plot of BENCHMARKS.md, from the frame times the side-by-side
# run keeps (a line each: seconds into the measured span, the frame's ms):
#   gnuplot -e "dir='build/bench/peer/results'" bench/peer/frame-times.gp > docs/benchmarks/frame-times.png
if (!exists("dir")) dir = 'build/bench/peer/results'
set terminal pngcairo size 1000,420 font "DejaVu Sans,10"
set title "Frame times at 1280x720, each game at its default multisampling, 15 rasteriser threads"
set xlabel "seconds into the measured span"
set ylabel "frame time (ms)"
set yrange [0:*]
set grid ytics
set key top right
plot dir.'/ours.frames' using 1:2 with lines lw 1 lc rgb "#2a9d3a" title "Pocket Putt, Level 1 in play", \
     dir.'/peer.frames' using 1:2 with lines lw 1 lc rgb "#d0602a" title "Neverputt, hole 1 aiming"
