#pragma once

// The yardstick for the frame figures: CPU time of one plain memcpy of a
// 1300 x 800 frame of 32-bit pixels on this machine, now, in microseconds:
// the median over many batches of copies.
double frameMemcpyMicroseconds();

// CPU time of the calling thread, in microseconds.
double threadCpuMicroseconds();
