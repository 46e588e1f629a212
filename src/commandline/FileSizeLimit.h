#pragma once

namespace commandline {

// Under a file-size limit (ulimit -f, prlimit --fsize) the kernel ends a
// process whose write goes past it with SIGXFSZ, before any code of ours can
// react: the window surface's shared memory is sized like a file, so both
// programs would die at start. Called first in main, this makes every such
// write fail with EFBIG instead, which each caller handles as any failed
// write: the surface takes its next way to the screen, a save shows its box.
void failWritesPastFileSizeLimit();

} // namespace commandline
