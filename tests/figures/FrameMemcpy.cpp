// Prints the yardstick for the figures, the CPU time of one plain memcpy of a
// 1300 x 800 frame in microseconds, alone on one line, so a script can divide by it.

#include "FrameMemcpyTime.h"

#include <cstdio>

int main()
{
    std::printf("%.1f\n", frameMemcpyMicroseconds());
    return 0;
}
